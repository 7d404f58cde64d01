/*
 * Builds a linear opacity tween whose getter reads the canvas group and whose setter is SetAlpha,
 * so a fade to 0 ends with the screen switched off.
 */
#include "framework/ui/UIComponentExtensions.h"
#include "engine/core/World.h"
#include "engine/tween/TweenManager.h"
#include "framework/ui/UIComponent.h"

namespace Frameworks::UI::Components {

engine::Tween UIComponentExtensions::DOFade(UIComponent& target, float endValue, float duration) {
    engine::Tween tween = engine::World::Current().tweens().To(
        target, [](UIComponent& c) { return c.canvasGroup->alpha; }, [](UIComponent& c, float v) { c.SetAlpha(v); },
        endValue, duration);
    tween.SetEase(engine::Ease::Linear).SetTarget(target);
    return tween;
}

} // namespace Frameworks::UI::Components
