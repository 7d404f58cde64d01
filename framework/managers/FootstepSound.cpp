/*
 * Runs one restart timer and controls hearing through the volume alone, so Play and Stop never
 * shift the beat.
 */
#include "framework/managers/FootstepSound.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"

namespace Frameworks::Managers::Sounds {

void FootstepSound::OnCreate() {
    audioSource = gameObject().AddComponent<engine::AudioSourceComponent>();
    audioSource->source().SetClip(footstepSound);
    Stop();
}

void FootstepSound::OnFrame() {
    time += engine::Time::deltaTime();
    if (time < interval) return;
    // The overshoot is dropped: with interval 0.5 and frames of 0.2 s, the clip restarts at 0.6 s.
    time = 0;
    engine::AudioSource& source = audioSource->source();
    source.Rewind();
    source.Play();
}

void FootstepSound::Play() { audioSource->source().SetVolume(volume); }

void FootstepSound::Stop() { audioSource->source().SetVolume(0); }

} // namespace Frameworks::Managers::Sounds
