#pragma once
#include <cstdint>
#include <memory>
#include <vector>
#include "engine/core/Behaviour.h"
#include "engine/core/StaticRef.h"
#include "framework/managers/QualityDataBase.h"

namespace Frameworks::Managers {

// Picks the graphics profile for the device's processor clock at start-up and
// applies it: the profile's own settings, then the screen resolution (scaled
// down from the size captured at start-up, never up) and the refresh rate.
class QualityManager : public engine::Behaviour {
public:
    static inline engine::StaticRef<QualityManager> Instance;

    // Set in the scene; shared, not owned.
    std::vector<std::shared_ptr<QualityDataBase>> qualityDatas;
    // The screen size in pixels at start-up, before any change.
    std::int32_t originWidth = 0;
    std::int32_t originHeight = 0;
    // The profile applied last; none before start-up.
    std::shared_ptr<QualityDataBase> currentQualityData;

    // The current profile's level; Best (a fresh profile's level) before any is applied.
    GameQuality CurrentQuality() const;
    // By the processor clock: up to 1600 MHz Low, up to 1999 MHz Medium, from 2000 MHz Best.
    GameQuality GetProperQuality() const;
    // The only profile, else the first of the proper level, else the first; raises an error when there is none.
    std::shared_ptr<QualityDataBase> GetProperQualityData() const;
    // The first profile of that level, or null.
    std::shared_ptr<QualityDataBase> GetQualityData(GameQuality quality) const;
    // Raises an error for a null profile.
    void ChangeQuality(const std::shared_ptr<QualityDataBase>& qualityData);
    // Raises an error when no profile has that level.
    void ChangeQuality(GameQuality quality);
    // The level below the current one, Best after Lowest; changes nothing.
    GameQuality GetNextQuality() const;
    // The processor, screen and graphics device, one log line each.
    void LogSystemInfo() const;

    void OnCreate() override;
    void OnFirstFrame() override;
};

} // namespace Frameworks::Managers
