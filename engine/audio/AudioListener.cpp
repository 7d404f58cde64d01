/*
 * Stores master volume and pause first and forwards them only to an open core, so values set while
 * closed reach the device at the next Bind.
 */
#include "engine/audio/AudioListener.h"
#include <algorithm>
#include <cmath>
#include "engine/audio/AudioDeviceCore.h"

namespace engine {

void AudioListener::SetVolume(float volume) {
    // Clamp would let NaN through, hence the test.
    _volume = std::isnan(volume) ? 0.0f : std::clamp(volume, 0.0f, 1.0f);
    if (_core && _core->IsOpen()) _core->SetListenerGain(_volume);
}

void AudioListener::SetPaused(bool paused) {
    _paused = paused;
    if (_core && _core->IsOpen()) _core->SetListenerPaused(paused);
}

void AudioListener::Bind(std::shared_ptr<AudioDeviceCore> core) {
    _core = std::move(core);
    if (_core && _core->IsOpen()) {
        _core->SetListenerGain(_volume);
        _core->SetListenerPaused(_paused);
    }
}

} // namespace engine
