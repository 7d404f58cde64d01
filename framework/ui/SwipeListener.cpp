/*
 * Pairs each release with the last press and raises a left or right swipe event.
 */
#include "framework/ui/SwipeListener.h"
#include <cmath>
#include "engine/input/Input.h"

namespace Frameworks::UI::Utils {

void SwipeListener::OnFrame() {
    if (engine::Input::pointerPressed()) start = engine::Input::pointerPosition();
    if (!engine::Input::pointerReleased()) return;
    const engine::Vector2 release = engine::Input::pointerPosition();
    const float height = static_cast<float>(engine::Input::screenHeight());
    // y grows upwards: with a height of 1000 and x at 0.1, releases above 900 are dropped.
    if (release.y > (1 - deadzoneRatio.x) * height) return;
    if (release.y < deadzoneRatio.y * height) return;
    // Positive means leftwards: 400 to 350 gives 50, a left swipe.
    const float d = start.x - release.x;
    if (std::fabs(d) <= MIN_SWIPE) return;
    if (d > 0)
        OnSwipeLeft.Invoke();
    else
        OnSwipeRight.Invoke();
}

} // namespace Frameworks::UI::Utils
