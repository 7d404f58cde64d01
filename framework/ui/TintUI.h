#pragma once
#include "engine/math/Color.h"
#include "framework/ui/UIComponent.h"

namespace Frameworks::UI::Components {

// A full-screen colour flash. Its object must carry an engine::Image.
class TintUI : public UIComponent {
public:
    // Colours the image with `color` (its alpha multiplies with the group's),
    // shows the tint at once at startAlpha and fades it to 0 over duration
    // seconds, which leaves it hidden and inactive.
    void Blink(engine::Color color, float startAlpha, float duration);
};

} // namespace Frameworks::UI::Components
