#pragma once
#include <memory>

namespace engine {

class AudioDeviceCore;

// The device-wide ear: master volume and pause. Its settings outlive device
// re-openings (they are applied to each new opening). Pausing holds every
// playing source where it is and silences sources started while paused;
// resuming continues exactly those, from where they were.
class AudioListener {
public:
    // Master gain, clamped to [0, 1]; NaN reads as 0.
    float volume() const { return _volume; }
    void SetVolume(float volume);
    bool paused() const { return _paused; }
    void SetPaused(bool paused);

private:
    friend class AudioDevice;
    void Bind(std::shared_ptr<AudioDeviceCore> core);

    std::shared_ptr<AudioDeviceCore> _core;
    float _volume = 1.0f;
    bool _paused = false;
};

} // namespace engine
