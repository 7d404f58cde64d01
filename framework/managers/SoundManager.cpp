#include "framework/managers/SoundManager.h"
#include "engine/core/Trace.h"

namespace Frameworks::Managers::Sounds {

void SoundManager::OnCreate() { Instance = this; }

void SoundManager::PlaySound(const std::string& soundName, float volume, float pitch, bool) {
    engine::Trace::Write("sound", {{"name", soundName}, {"accepted", true}, {"stream", ""}, {"volume", volume}, {"pitch", pitch}});
}

} // namespace Frameworks::Managers::Sounds
