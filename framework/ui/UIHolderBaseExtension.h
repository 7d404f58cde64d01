#pragma once
#include "engine/tween/Tween.h"

namespace Frameworks::UI::Components {

class UIHolderBase;

// Brightness animation of the screen holder.
class UIHolderBaseExtension {
public:
    // Animates target.brightness linearly from its value at the tween's start
    // to endValue over duration seconds, owned by target.
    static engine::Tween DoBrightness(UIHolderBase& target, float endValue, float duration);
};

} // namespace Frameworks::UI::Components
