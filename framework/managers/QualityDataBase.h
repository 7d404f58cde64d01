#pragma once
#include <cstdint>
#include "framework/managers/GameQuality.h"

namespace Frameworks::Managers {

// One graphics profile (a data asset): the level it serves, an optional lower
// screen height, and the refresh rate used when the resolution is kept.
class QualityDataBase {
public:
    virtual ~QualityDataBase() = default;

    GameQuality quality = GameQuality::Best;
    bool forceResolution = false;
    // Target screen height in pixels when forceResolution is set; never raises the resolution.
    std::int32_t resolution = 1920;
    // Preferred refresh rate when forceResolution is not set.
    std::int32_t frameRate = 60;

    // Called when the profile is applied, before the screen settings; nothing in the base.
    virtual void SetQuality() {}
};

} // namespace Frameworks::Managers
