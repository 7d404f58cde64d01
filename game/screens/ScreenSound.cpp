#include "game/screens/ScreenSound.h"
#include "engine/core/Guarded.h"
#include "framework/managers/SoundManager.h"

void ScreenSound::Play(const std::string& soundName, float volume, float pitch) {
    auto* manager = Frameworks::Managers::Sounds::SoundManager::Instance.Get();
    if (!manager) return;
    // A bad sound name is the sound manager's error to report; the screen goes on.
    engine::Guarded([&] { manager->PlaySound(soundName, volume, pitch, true); });
}
