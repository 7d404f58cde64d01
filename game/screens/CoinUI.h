#pragma once
#include "engine/core/Behaviour.h"

// The coin counter's place on the canvas; the holder only keeps a reference to it.
class CoinUI : public engine::Behaviour {};
