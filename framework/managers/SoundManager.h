#pragma once
#include <string>
#include "engine/core/Behaviour.h"
#include "engine/core/StaticRef.h"

namespace Frameworks::Managers::Sounds {

// Plays the game's named sounds.
class SoundManager : public engine::Behaviour {
public:
    static inline engine::StaticRef<SoundManager> Instance;

    void OnCreate() override;
    // Plays `soundName` once; `preventDuplicate` suppresses a replay of the
    // same sound that is still starting.
    virtual void PlaySound(const std::string& soundName, float volume = 1, float pitch = 1, bool preventDuplicate = false);
};

} // namespace Frameworks::Managers::Sounds
