#include "engine/tween/TweenManager.h"

namespace engine {

void TweenManager::Step(float, float) {}
void TweenManager::KillAll() {}

} // namespace engine
