#pragma once
#include <memory>
#include "engine/audio/AudioClip.h"

namespace engine {

class AudioDevice;

// One voice on a device: plays a clip at a volume and pitch, once or looped,
// at the same level in both ears. A source made without an open device, or
// whose device has closed, keeps its settings but plays nothing.
// Play/Pause/Stop follow the usual player semantics: Play on a playing
// source restarts it, on a paused one continues, on a stopped one starts
// from time() (0 unless written since).
class AudioSource {
public:
    // On AudioDevice::Current(), if any.
    AudioSource();
    explicit AudioSource(AudioDevice& device);
    // A new, stopped source on the same device with the same clip and settings.
    AudioSource(const AudioSource& other);
    AudioSource& operator=(const AudioSource&) = delete;
    AudioSource(AudioSource&&) noexcept;
    AudioSource& operator=(AudioSource&&) noexcept;
    ~AudioSource();

    const std::shared_ptr<AudioClip>& clip() const;
    // A different clip stops the source first; the same clip changes nothing.
    void SetClip(std::shared_ptr<AudioClip> clip);
    // Makes the source ready to play `clip` later without taking the heap
    // then (playing a clip for the first time on a source does); the
    // current clip and settings stay as they are.
    void Prepare(const std::shared_ptr<AudioClip>& clip);
    // Clamped to [0, 1]; NaN becomes 0.
    float volume() const;
    void SetVolume(float volume);
    // Playback rate (2 plays an octave up in half the time); clamped to
    // [0, MAX_PITCH]; NaN becomes 1.
    float pitch() const;
    void SetPitch(float pitch);
    bool loop() const;
    void SetLoop(bool loop);

    void Play();
    void Stop();
    void Pause();
    void UnPause();
    // Back to the start of the clip, playing or not.
    void Rewind() { SetTime(0.0); }
    // Position in the clip in seconds; clamped into the clip.
    double time() const;
    void SetTime(double seconds);
    // True while playing, also while held by the listener's pause; false
    // once the clip has ended (a looping clip never ends).
    bool isPlaying() const;
    // True when bound to an open device.
    bool IsLive() const;

    static constexpr float MAX_PITCH = 10.0f;

private:
    struct Impl;
    std::unique_ptr<Impl> _impl;
};

} // namespace engine
