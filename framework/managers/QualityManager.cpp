/*
 * Chooses a graphics profile from the processor clock and applies it to the display. OnFirstFrame
 * records the screen size before the first change, and later changes compute from that record, so
 * repeated changes do not shrink the picture step by step. Both ChangeQuality overloads meet in
 * the one that takes a profile, which runs the profile's own settings, stores it as current and
 * then sets the screen.
 */
#include "framework/managers/QualityManager.h"
#include <stdexcept>
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/platform/PlatformServices.h"
#include "framework/utils/MathUtils.h"

namespace Frameworks::Managers {

using engine::Log;

void QualityManager::OnCreate() { Instance = this; }

void QualityManager::OnFirstFrame() {
    // Has to come before any ChangeQuality: until then the recorded size is 0 x 0, and that is
    // what would be requested.
    originWidth = engine::Input::screenWidth();
    originHeight = engine::Input::screenHeight();
    ChangeQuality(GetProperQualityData());
}

GameQuality QualityManager::CurrentQuality() const {
    return currentQualityData ? currentQualityData->quality : QualityDataBase{}.quality;
}

GameQuality QualityManager::GetProperQuality() const {
    const int mhz = engine::PlatformServices::deviceInfo().ProcessorFrequencyMhz();
    // Both bounds are inclusive: 1600 gives Low, 1601 and 1999 give Medium, 2000 gives Best.
    // Lowest is not chosen by the clock.
    if (mhz <= 1600) return GameQuality::Low;
    if (mhz <= 1999) return GameQuality::Medium;
    return GameQuality::Best;
}

std::shared_ptr<QualityDataBase> QualityManager::GetProperQualityData() const {
    const GameQuality quality = GetProperQuality();
    if (qualityDatas.empty()) throw std::logic_error("[QualityManager] There is no quality data.");
    // A single profile is taken whatever its level. If the entry is null, ChangeQuality raises the
    // error.
    if (qualityDatas.size() == 1) return qualityDatas.front();
    if (auto match = GetQualityData(quality)) return match;
    return qualityDatas.front();
}

std::shared_ptr<QualityDataBase> QualityManager::GetQualityData(GameQuality quality) const {
    for (const auto& data : qualityDatas)
        if (data && data->quality == quality) return data;
    return nullptr;
}

void QualityManager::ChangeQuality(GameQuality quality) {
    std::shared_ptr<QualityDataBase> data = GetQualityData(quality);
    if (!data)
        throw std::out_of_range("[QualityManager] There is no quality data for " + GameQualityName(quality) + ".");
    ChangeQuality(data);
}

void QualityManager::ChangeQuality(const std::shared_ptr<QualityDataBase>& qualityData) {
    if (!qualityData) throw std::invalid_argument("[QualityManager] There is no quality data.");
    // Held here, so a SetQuality that edits the profile list cannot drop the profile being applied.
    std::shared_ptr<QualityDataBase> data = qualityData;
    Log::InfoFormat("[QualityManager] Change quality to {0}", GameQualityName(data->quality));
    // While this runs, currentQualityData still holds the previous profile; if it throws, that one
    // stays current and the screen is left alone.
    data->SetQuality();
    currentQualityData = data;

    int width = originWidth;
    int height = originHeight;
    int refreshRate = data->frameRate;
    if (data->forceResolution) {
        // On a 2560 x 1440 screen a resolution of 720 gives 720 / 1440 * 2560 = 1280 wide, while
        // 1920 is above 1440 and keeps the full size. The division is done in float because 720 /
        // 1440 in integers would be 0.
        if (data->resolution <= originHeight) {
            height = data->resolution;
            const float scaled = static_cast<float>(data->resolution) / static_cast<float>(originHeight) *
                static_cast<float>(originWidth);
            width = Utils::MathUtils::ToInt(scaled);
        }
        Log::InfoFormat("[QualityManager] Screen resolution changed to {0} x {1}", width, height);
        // A forced profile does not use its frameRate, even when its height was too large to
        // change the size.
        refreshRate = 60;
    }
    // A refused resolution is only logged; the new profile remains the current one.
    if (!engine::PlatformServices::displaySettings().SetResolution(width, height, true, refreshRate))
        Log::ErrorFormat("[QualityManager] The screen resolution {0} x {1} cannot be set.", width, height);
}

GameQuality QualityManager::GetNextQuality() const {
    switch (CurrentQuality()) {
    case GameQuality::Best: return GameQuality::Medium;
    case GameQuality::Medium: return GameQuality::Low;
    case GameQuality::Low: return GameQuality::Lowest;
    case GameQuality::Lowest: return GameQuality::Best;
    }
    // Reached only by a value that none of the cases names.
    return GameQuality::Best;
}

void QualityManager::LogSystemInfo() const {
    const engine::DeviceInfo& device = engine::PlatformServices::deviceInfo();
    Log::Info("[QualityManager] Processor Type : " + device.ProcessorType());
    Log::InfoFormat("[QualityManager] Procesor Count : {0}", device.ProcessorCount());
    Log::InfoFormat("[QualityManager] Processor Frequency : {0}", device.ProcessorFrequencyMhz());
    Log::InfoFormat("[QualityManager] Screen Resolution : {0} x {1}", engine::Input::screenWidth(),
                    engine::Input::screenHeight());
    Log::Info("[QualityManager] Graphics Device Name : " + device.GraphicsDeviceName());
    Log::InfoFormat("[QualityManager] Graphics Device Type : {0}", device.GraphicsDeviceType());
    Log::InfoFormat("[QualityManager] Graphics Shader Level : {0}", device.GraphicsShaderLevel());
    Log::InfoFormat("[QualityManager] Graphics Memory Size : {0}", device.GraphicsMemoryMb());
}

} // namespace Frameworks::Managers
