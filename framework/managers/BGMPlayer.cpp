/*
 * Turns the player's calls into operations on the audio source component, which is looked up once
 * in OnCreate, so that step must come before the other calls.
 */
#include "framework/managers/BGMPlayer.h"
#include <utility>
#include "engine/core/GameObject.h"
#include "framework/managers/BGMPlayerUtils.h"

namespace Frameworks::Managers::Sounds {

void BGMPlayer::OnCreate() {
    audioSource = GetComponent<engine::AudioSourceComponent>();
    if (autoPlay)
        audioSource->source().Play();
    else
        audioSource->source().Stop();
}

float BGMPlayer::volume() const { return std::as_const(*audioSource).source().volume(); }

void BGMPlayer::SetVolume(float value) { audioSource->source().SetVolume(value); }

void BGMPlayer::Pause() { audioSource->source().Pause(); }

void BGMPlayer::PlayFromStart(float fade) {
    engine::AudioSource& source = audioSource->source();
    source.Rewind();
    // Silenced before the fade is made, since the tween takes its starting value from the player's
    // current volume.
    source.SetVolume(0);
    BGMPlayerUtils::DOFade(*this, 1, fade);
}

} // namespace Frameworks::Managers::Sounds
