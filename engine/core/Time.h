#pragma once
#include "engine/core/TimeState.h"

namespace engine {

// Read-only view of the current world's time, plus the two settings a game
// may write (time scale and target frame rate).
class Time {
public:
    static float deltaTime();
    static float unscaledDeltaTime();
    static float fixedDeltaTime();
    static float timeScale();
    // Negative values are treated as 0.
    static void SetTimeScale(float scale);
    static double time();
    static double unscaledTime();
    static double realtimeSinceStartup();
    static long long frameCount();
    static int targetFrameRate();
    static void SetTargetFrameRate(int fps);
};

} // namespace engine
