#pragma once
#include "framework/managers/PlayerDataBase.h"

namespace Frameworks::Managers {

// The game's player record: the base record with no fields of its own.
class PlayerData : public PlayerDataBase {};

} // namespace Frameworks::Managers
