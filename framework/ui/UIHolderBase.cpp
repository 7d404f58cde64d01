/*
 * Keeps handles to the screens found at creation and passes Reset and HideAll on to those still
 * alive. Brightness is the cover's alpha seen from the other side, and blocking is left to the
 * blocker overlay. The list starts empty, so Reset and HideAll reach nothing until OnCreate has
 * filled it.
 */
#include "framework/ui/UIHolderBase.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"

namespace Frameworks::UI::Components {

float UIHolderBase::brightness() const { return 1.0f - faderUI->canvasGroup->alpha; }

// Writes the group directly instead of going through SetAlpha, so the cover's activity is left
// alone; 0.25 gives alpha 0.75.
void UIHolderBase::SetBrightness(float value) { faderUI->canvasGroup->alpha = 1.0f - value; }

bool UIHolderBase::isBlocked() const { return blockerUI->gameObject().activeSelf(); }

void UIHolderBase::Reset() {
    for (const auto& c : components)
        if (UIComponent* component = c.Get()) component->Reset();
}

void UIHolderBase::HideAll() {
    for (const auto& c : components)
        if (UIComponent* component = c.Get()) component->SetAlpha(0);
}

void UIHolderBase::Block() { blockerUI->Block(); }

void UIHolderBase::Unblock() { blockerUI->Unblock(); }

void UIHolderBase::OnCreate() {
    components.clear();
    for (UIComponent* c : engine::World::Current().FindObjectsOfType<UIComponent>(true)) {
        const engine::GameObject& g = c->gameObject();
        const engine::Scene* s = g.scene();
        if (g.IsTemplate() || !s || s->name().empty()) continue;
        components.emplace_back(c);
    }
    // Showing each screen once lets it run its creation step (a screen may
    // destroy others meanwhile, hence the handles).
    for (const auto& c : components)
        if (UIComponent* component = c.Get()) component->SetAlpha(1);
    faderUI->gameObject().SetActive(true);
    Block();
    faderUI->SetVisible(startWithBlack);
}

} // namespace Frameworks::UI::Components
