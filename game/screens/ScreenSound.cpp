#include "game/screens/ScreenSound.h"
#include <exception>
#include "engine/core/Log.h"
#include "framework/managers/SoundManager.h"

void ScreenSound::Play(const std::string& soundName, float volume, float pitch) {
    auto* manager = Frameworks::Managers::Sounds::SoundManager::Instance.Get();
    if (!manager) return;
    try {
        manager->PlaySound(soundName, volume, pitch, true);
    } catch (const std::exception& e) {
        engine::Log::Error(e.what());
    }
}
