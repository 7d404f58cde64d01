#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/CanvasScaler.h"

namespace Frameworks::UI::Utils {

// Each frame, makes the canvas match height on screens of 9:16 or wider
// (width / height >= 0.5625) and width on narrower ones. A screen without
// a positive size leaves the scaler as it is.
class CanvasRatioMatcher : public engine::Behaviour {
public:
    static constexpr float MIN_HEIGHT_MATCH_RATIO = 9.0f / 16.0f;

    engine::Ref<engine::CanvasScaler> canvasScaler;

    // The match for a screen of this size: 1 (height) or 0 (width).
    static float MatchFor(int screenWidth, int screenHeight);

    void OnFrame() override;
};

} // namespace Frameworks::UI::Utils
