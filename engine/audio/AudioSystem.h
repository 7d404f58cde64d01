#pragma once
#include <string>
#include "engine/audio/AudioDevice.h"
#include "engine/core/FrameSystem.h"
#include "engine/core/Result.h"

namespace engine {

class World;

// The sound output of one run, stepped by the world. Headless it mixes the
// loopback device at the end of every frame for exactly that frame's real
// delta, so a run on the simulated clock renders the same samples each time,
// and can record that mix to a WAV file. Windowed it plays on the default
// output device (or the loopback where there is none). Registers with the
// world given at construction, which must outlive it.
class AudioSystem : public FrameSystem {
public:
    enum class Mode { Headless, Windowed };

    explicit AudioSystem(World& world);
    // On World::Current().
    AudioSystem();
    ~AudioSystem() override;
    AudioSystem(const AudioSystem&) = delete;
    AudioSystem& operator=(const AudioSystem&) = delete;

    // Opens the device for the mode, closing any earlier opening. A non-empty
    // `recordPath` records the mix from now on; it fails (with the device
    // left open) when the file cannot be written or the device is an output.
    Result<void> Open(Mode mode, const std::string& recordPath = {}, const AudioDevice::Settings& settings = {});
    // Finishes any recording (reporting a failed write) and closes the device.
    Result<void> Close();
    bool IsOpen() const { return _device.IsOpen(); }
    AudioDevice& device() { return _device; }
    const AudioDevice& device() const { return _device; }

    void OnEndOfFrame(double realDelta) override;

private:
    World& _world;
    AudioDevice _device;
};

} // namespace engine
