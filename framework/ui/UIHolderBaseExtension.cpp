/*
 * Animates the holder's brightness through its own getter and setter, so a tween to 1 takes the
 * cover's alpha to 0 and a tween to 0 makes it opaque.
 */
#include "framework/ui/UIHolderBaseExtension.h"
#include "engine/core/World.h"
#include "engine/tween/TweenManager.h"
#include "framework/ui/UIHolderBase.h"

namespace Frameworks::UI::Components {

engine::Tween UIHolderBaseExtension::DoBrightness(UIHolderBase& target, float endValue, float duration) {
    engine::Tween tween = engine::World::Current().tweens().To(
        target, [](UIHolderBase& h) { return h.brightness(); }, [](UIHolderBase& h, float v) { h.SetBrightness(v); },
        endValue, duration);
    tween.SetEase(engine::Ease::Linear).SetTarget(target);
    return tween;
}

} // namespace Frameworks::UI::Components
