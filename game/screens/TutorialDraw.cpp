/*
 * Builds one endless sequence at creation, which Show rewinds and Hide leaves running while it
 * switches the trail off. OnCreate must therefore come before the first Show.
 */
#include "game/screens/TutorialDraw.h"
#include "engine/core/World.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiTweens.h"

void TutorialDraw::OnCreate() {
    engine::RectTransform* rect = hand->rectTransform();
    if (!rect) throw engine::NullReferenceError("[TutorialDraw] The hand has no RectTransform.");
    struct Move {
        engine::Vector2 to;
        float seconds;
    };
    // The first move takes 0 s and puts the hand on the start point. The other five take 0.2 + 0.3
    // + 0.5 + 0.3 + 0.2 = 1.5 s and end on that same point.
    static constexpr Move PATH[] = {{{57, -216}, 0},    {{-136, -216}, 0.2f}, {{-136, 113}, 0.3f},
                                    {{246, 113}, 0.5f}, {{246, -223}, 0.3f},  {{57, -216}, 0.2f}};
    sequence = engine::World::Current().tweens().CreateSequence();
    for (const Move& m : PATH)
        sequence.Append(engine::UiTweens::AnchorPos(*rect, m.to, m.seconds).SetEase(engine::Ease::Linear));
    // The fade is appended, so it runs from 1.5 s to 2 s. The fill is inserted at 0 and lasts 1.5
    // s, so the line is full just as the hand closes the path; a change to the path's times must
    // be matched here.
    sequence.Append(engine::UiTweens::Fade(*hand, 0, 0.5f).SetEase(engine::Ease::Linear))
        .Insert(0, engine::UiTweens::FillAmount(*line, 1, 1.5f).SetEase(engine::Ease::Linear))
        .SetLoops(-1, engine::LoopType::Restart);
}

void TutorialDraw::Show() {
    sequence.Restart();
    if (engine::TrailRenderer* trail = trailRenderer.Get()) trail->SetEnabled(true);
}

void TutorialDraw::Hide() {
    if (engine::TrailRenderer* trail = trailRenderer.Get()) trail->SetEnabled(false);
}
