#pragma once
#include "engine/core/Behaviour.h"

namespace Frameworks::Managers {

// Base of every level; a level exists in the scene only as a copy of a template
// made by the LevelManager.
class LevelBase : public engine::Behaviour {};

} // namespace Frameworks::Managers
