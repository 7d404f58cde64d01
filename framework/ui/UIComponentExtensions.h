#pragma once
#include "engine/tween/Tween.h"

namespace Frameworks::UI::Components {

class UIComponent;

// Opacity animation of a screen.
class UIComponentExtensions {
public:
    // Animates target's alpha linearly from its value at the tween's start to
    // endValue over duration seconds of game time, writing through
    // UIComponent::SetAlpha at every step (so activity follows), owned by
    // target. Duration 0 lands at the tween manager's next step.
    static engine::Tween DOFade(UIComponent& target, float endValue, float duration);
};

} // namespace Frameworks::UI::Components
