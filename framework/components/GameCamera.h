#pragma once
#include "engine/core/Behaviour.h"

namespace Frameworks::Components::Cameras {

// The game's camera rig controller.
class GameCamera : public engine::Behaviour {};

} // namespace Frameworks::Components::Cameras
