#pragma once

namespace engine {

// The world's clock readings for the current frame. Game time is scaled by
// timeScale and stops at 0; unscaled and real time are not.
struct TimeState {
    float deltaTime = 0; // scaled game seconds of this frame
    float unscaledDeltaTime = 0; // real seconds of this frame (capped)
    float timeScale = 1;
    float fixedDeltaTime = 1.0f / 60.0f;
    float maximumDeltaTime = 1.0f / 3.0f;
    double time = 0; // game seconds since start
    double unscaledTime = 0;
    double realtimeSinceStartup = 0;
    long long frameCount = 0;
    int targetFrameRate = -1;
    bool inFixedStep = false;
};

} // namespace engine
