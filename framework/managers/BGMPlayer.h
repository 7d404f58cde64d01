#pragma once
#include "engine/audio/AudioSourceComponent.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace Frameworks::Managers::Sounds {

// Drives the background-music source on its own scene object: the clip, its
// looping and its first volume are that source's settings. Needs an
// AudioSourceComponent on the object; without one every call raises
// engine::NullReferenceError.
class BGMPlayer : public engine::Behaviour {
public:
    // Start the music in the creation step; otherwise it is stopped there.
    bool autoPlay = false;

    void OnCreate() override;

    float volume() const;
    void SetVolume(float value);
    void Pause();
    // Does nothing.
    void Play() {}
    // Back to the start and a fade-in from 0 to 1 over `fade` seconds of game
    // time; a stopped source stays stopped.
    void PlayFromStart(float fade);

private:
    engine::Ref<engine::AudioSourceComponent> audioSource;
};

} // namespace Frameworks::Managers::Sounds
