#pragma once
#include "engine/core/Behaviour.h"

// Marks the template of one remaining-knife icon.
class KnifeIcon : public engine::Behaviour {};
