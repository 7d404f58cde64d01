#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/ui/CanvasGroup.h"

namespace Frameworks::UI::Components {

// Base of every screen and overlay: its subtree is shown, hidden and faded
// through one canvas group, and its opacity is its activity: at alpha 0 or
// less the object is switched off (no per-frame work, no input), any
// positive alpha switches it on again. canvasGroup is required scene content.
class UIComponent : public engine::Behaviour {
public:
    // Notified by the base Hide.
    engine::Event<> OnClosed;
    engine::Ref<engine::CanvasGroup> canvasGroup;

    float alpha() const;
    // Writes the group's alpha, then switches the object off at v <= 0 and on at v > 0.
    void SetAlpha(float v);
    // Local position x and y; writing one keeps the other coordinates.
    float x() const;
    void SetX(float value);
    float y() const;
    void SetY(float value);
    // True above alpha 0.99; writing gives alpha 1 or 0 (through SetAlpha).
    bool visible() const;
    void SetVisible(bool value);

    virtual void Reset() {}
    virtual void Show() {}
    // Notifies OnClosed. Overrides that do not call it notify nothing.
    virtual void Hide();
};

} // namespace Frameworks::UI::Components
