/*
 * Ties a component's opacity to its object's activity and gives access to single axes of its local
 * position. SetAlpha keeps the two in step and SetVisible goes through it; writing the group's
 * alpha directly leaves the activity unchanged.
 */
#include "framework/ui/UIComponent.h"
#include "engine/core/GameObject.h"

namespace Frameworks::UI::Components {

float UIComponent::alpha() const { return canvasGroup->alpha; }

void UIComponent::SetAlpha(float v) {
    canvasGroup->alpha = v;
    engine::GameObject& g = gameObject();
    if (v <= 0 && g.activeSelf())
        g.SetActive(false);
    else if (v > 0 && !g.activeSelf())
        g.SetActive(true);
}

float UIComponent::x() const { return transform().localPosition().x; }

void UIComponent::SetX(float value) {
    engine::Vector3 p = transform().localPosition();
    p.x = value;
    transform().SetLocalPosition(p);
}

float UIComponent::y() const { return transform().localPosition().y; }

void UIComponent::SetY(float value) {
    engine::Vector3 p = transform().localPosition();
    p.y = value;
    transform().SetLocalPosition(p);
}

// Stricter than being active: at alpha 0.5 the object is active, yet this is false.
bool UIComponent::visible() const { return canvasGroup->alpha > 0.99f; }

void UIComponent::SetVisible(bool value) { SetAlpha(value ? 1.0f : 0.0f); }

// Only tells the listeners of OnClosed; alpha and activity are not touched here.
void UIComponent::Hide() { OnClosed.Invoke(); }

} // namespace Frameworks::UI::Components
