/*
 * Stores progress as the fill's local x scale, so 0.5 draws half the fill's width; values are not
 * clamped.
 */
#include "framework/ui/UIProgress.h"
#include "engine/core/Transform.h"

namespace Frameworks::UI::Components {

float UIProgress::progress() const { return fill->transform().localScale().x; }

void UIProgress::SetProgress(float value) {
    engine::Transform& t = fill->transform();
    engine::Vector3 scale = t.localScale();
    scale.x = value;
    t.SetLocalScale(scale);
}

} // namespace Frameworks::UI::Components
