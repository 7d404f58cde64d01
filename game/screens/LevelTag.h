#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/Text.h"

// The "LEVEL n" label of a screen.
class LevelTag : public engine::Behaviour {
public:
    engine::Ref<engine::Text> levelText;

    // Shows "LEVEL " and n in plain decimal (a minus sign, no digit grouping).
    void SetLevel(int n);
};
