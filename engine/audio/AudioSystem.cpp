/*
 * Ties one audio device to a world: registered from construction to destruction, it passes the
 * real delta of each frame's end to the device.
 */
#include "engine/audio/AudioSystem.h"
#include "engine/core/World.h"

namespace engine {

AudioSystem::AudioSystem(World& world) : _world(world) { _world.AddSystem(this); }

AudioSystem::AudioSystem() : AudioSystem(World::Current()) {}

AudioSystem::~AudioSystem() {
    _world.RemoveSystem(this);
    (void)Close();
}

Result<void> AudioSystem::Open(Mode mode, const std::string& recordPath, const AudioDevice::Settings& settings) {
    Result<void> opened = mode == Mode::Headless ? _device.OpenLoopback(settings) : _device.OpenDefault(settings);
    if (!opened || recordPath.empty()) return opened;
    return _device.StartRecording(recordPath);
}

Result<void> AudioSystem::Close() {
    // The recording is finished first and its result held back until after the close, so a failed
    // write still closes the device.
    Result<void> stopped = _device.IsRecording() ? _device.StopRecording() : Result<void>::Ok();
    _device.Close();
    return stopped;
}

void AudioSystem::OnEndOfFrame(double realDelta) {
    // The output device mixes on its own thread; this renders only the loopback.
    _device.RenderFrames(realDelta);
}

} // namespace engine
