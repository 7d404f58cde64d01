#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/math/Vector2.h"

namespace Frameworks::UI::Utils {

// Reports horizontal swipes: a release more than MIN_SWIPE pixels left or
// right of its press. Releases in the dead bands at the top and the bottom
// of the screen are ignored; only the release position is tested.
class SwipeListener : public engine::Behaviour {
public:
    static constexpr float MIN_SWIPE = 30;

    // Screen pixels of the last press.
    engine::Vector2 start;
    engine::Event<> OnSwipeLeft;
    engine::Event<> OnSwipeRight;
    // x: the fraction of the screen height at the top, y: at the bottom.
    engine::Vector2 deadzoneRatio;

    void OnFrame() override;
};

} // namespace Frameworks::UI::Utils
