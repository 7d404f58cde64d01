/*
 * Swaps a source that is not live for a fresh one on the current open device, carrying its
 * settings over, before the component plays it.
 */
#include "engine/audio/AudioSourceComponent.h"
#include "engine/audio/AudioDevice.h"

namespace engine {

AudioSource& AudioSourceComponent::source() {
    if (!_source.IsLive()) {
        if (AudioDevice* device = AudioDevice::Current(); device && device->IsOpen()) {
            // A position written while stopped is not carried over, so playback starts at 0.
            AudioSource fresh(*device);
            fresh.SetClip(_source.clip());
            fresh.SetVolume(_source.volume());
            fresh.SetPitch(_source.pitch());
            fresh.SetLoop(_source.loop());
            _source = std::move(fresh);
        }
    }
    return _source;
}

void AudioSourceComponent::OnCreate() {
    if (playOnCreate) source().Play();
}

void AudioSourceComponent::OnDisabled() { _source.Stop(); }

} // namespace engine
