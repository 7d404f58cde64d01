#pragma once
#include "engine/core/Behaviour.h"

// The game's screen holder.
class UIHolder : public engine::Behaviour {};
