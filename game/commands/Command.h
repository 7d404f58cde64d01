#pragma once
#include "game/GameBehaviour.h"

namespace Commands {

// A step of the game's flow: subscribes one handler to one hub member at
// creation and runs its sequence when that member is announced.
class Command : public GameBehaviour {};

} // namespace Commands
