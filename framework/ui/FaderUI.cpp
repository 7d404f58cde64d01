/*
 * Drives the cover's opacity through its canvas group, either at once with SetAlpha or over time
 * with FadeTo, which FadeIn and FadeOut share. The tween writes the same alpha that visible reads,
 * so visible changes in the middle of a fade.
 */
#include "framework/ui/FaderUI.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/tween/TweenManager.h"

namespace Frameworks::UI::Components {

float FaderUI::alpha() const { return canvasGroup->alpha; }

void FaderUI::SetAlpha(float value) { canvasGroup->alpha = value; }

bool FaderUI::visible() const { return canvasGroup->alpha >= 0.5f; }

void FaderUI::SetVisible(bool value) { SetAlpha(value ? 1.0f : 0.0f); }

void FaderUI::FadeIn(float time) { FadeTo(0, time); }

void FaderUI::FadeOut(float time) { FadeTo(1, time); }

// `end` is the cover's opacity, not the scene's: 0 uncovers and 1 covers.
void FaderUI::FadeTo(float end, float time) {
    // The group stays the write target, so the fade dies with it; only the owner is cleared.
    engine::World::Current()
        .tweens()
        .To(
            *canvasGroup, [](engine::CanvasGroup& g) { return g.alpha; },
            [](engine::CanvasGroup& g, float v) { g.alpha = v; }, end, time)
        .SetEase(engine::Ease::Linear)
        .SetTarget(nullptr);
}

void FaderUI::OnCreate() { gameObject().SetActive(true); }

} // namespace Frameworks::UI::Components
