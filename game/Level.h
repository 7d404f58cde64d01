#pragma once
#include "framework/managers/LevelBase.h"

class Target;

// One attempt at a level, copied from its template by the level manager:
// the knife stock, the flight time and the targets not yet cleared.
class Level : public Frameworks::Managers::LevelBase {
public:
    struct Events {};

    int knifeCount = 100;
    float knifeDuration = 4;
    int targetCount = 0;

    // Lowers targetCount by one for any announced target.
    void OnTargetClear(Target* target);

    void OnCreate() override;
};
