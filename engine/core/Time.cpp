/*
 * Forwards each call to the TimeState of whichever world is current at that moment. Nothing is
 * cached here, and with no world running World::Current throws std::logic_error.
 */
#include "engine/core/Time.h"
#include "engine/core/World.h"

namespace engine {

float Time::deltaTime() { return World::Current().time().deltaTime; }
float Time::unscaledDeltaTime() { return World::Current().time().unscaledDeltaTime; }
float Time::fixedDeltaTime() { return World::Current().time().fixedDeltaTime; }
float Time::timeScale() { return World::Current().time().timeScale; }
// The running frame's deltaTime is already computed, so a new scale shows from the next
// World::Step.
void Time::SetTimeScale(float scale) { World::Current().time().timeScale = scale < 0 ? 0 : scale; }
double Time::time() { return World::Current().time().time; }
double Time::unscaledTime() { return World::Current().time().unscaledTime; }
double Time::realtimeSinceStartup() { return World::Current().time().realtimeSinceStartup; }
long long Time::frameCount() { return World::Current().time().frameCount; }
int Time::targetFrameRate() { return World::Current().time().targetFrameRate; }
void Time::SetTargetFrameRate(int fps) { World::Current().time().targetFrameRate = fps; }

} // namespace engine
