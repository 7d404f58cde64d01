#pragma once
#include "engine/core/Ref.h"
#include "engine/render/TrailRenderer.h"
#include "engine/tween/Sequence.h"
#include "engine/ui/Image.h"
#include "game/screens/TutorialBase.h"

// A hand that draws a closed path while a filled line grows behind it, then
// fades; the 2 s cycle loops from its starting values.
class TutorialDraw : public TutorialBase {
public:
    static constexpr float CYCLE_DURATION = 2;

    // Switched on and off by its enabled flag; may be unset.
    engine::Ref<engine::TrailRenderer> trailRenderer;
    engine::Ref<engine::Image> hand;
    engine::Ref<engine::Image> line;
    engine::Sequence sequence;

    // Restarts the drawing from its first point and switches the trail on.
    void Show() override;
    void Hide() override;

    void OnCreate() override;
};
