#pragma once
#include <memory>
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSourceComponent.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace Frameworks::Managers::Sounds {

// Restarts a step clip every `interval` seconds of game time for as long as
// it is active; Play and Stop only make it audible or silent. Its source is
// added to its own object in the creation step.
class FootstepSound : public engine::Behaviour {
public:
    std::shared_ptr<engine::AudioClip> footstepSound;
    // Volume while audible.
    float volume = 1;
    // Seconds between two steps.
    float interval = 0.5f;
    // Seconds of game time since the last step sound.
    float time = 0;

    void OnCreate() override;
    void OnFrame() override;
    // Audible at `volume`.
    void Play();
    // Silent; the clip still restarts every interval.
    void Stop();

protected:
    engine::Ref<engine::AudioSourceComponent> audioSource;
};

} // namespace Frameworks::Managers::Sounds
