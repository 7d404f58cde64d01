/*
 * Writes the match again on each frame, so a resized or rotated screen needs no notification.
 */
#include "framework/ui/CanvasRatioMatcher.h"
#include "engine/core/World.h"

namespace Frameworks::UI::Utils {

// 1080 by 1920 gives 0.5625 and so 1; 1080 by 2400 gives 0.45 and so 0.
float CanvasRatioMatcher::MatchFor(int screenWidth, int screenHeight) {
    const float ratio = static_cast<float>(screenWidth) / static_cast<float>(screenHeight);
    return ratio >= MIN_HEIGHT_MATCH_RATIO ? 1.0f : 0.0f;
}

void CanvasRatioMatcher::OnFrame() {
    engine::CanvasScaler* scaler = canvasScaler.Get();
    const engine::World& world = engine::World::Current();
    if (!scaler || world.screenWidth() <= 0 || world.screenHeight() <= 0) return;
    scaler->matchWidthOrHeight = MatchFor(world.screenWidth(), world.screenHeight());
}

} // namespace Frameworks::UI::Utils
