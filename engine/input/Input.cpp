/*
 * Forwards each read to whichever world is current at the time of the call, keeping no state here.
 */
#include "engine/input/Input.h"
#include "engine/core/World.h"

namespace engine {

const PointerState& Input::pointer() { return World::Current().pointer(); }
bool Input::backPressed() { return World::Current().backPressed(); }
int Input::screenWidth() { return World::Current().screenWidth(); }
int Input::screenHeight() { return World::Current().screenHeight(); }

} // namespace engine
