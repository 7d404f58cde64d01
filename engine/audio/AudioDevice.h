#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <vector>
#include "engine/audio/AudioListener.h"
#include "engine/audio/WavWriter.h"
#include "engine/core/Result.h"

namespace engine {

class AudioDeviceCore;

// The sound output: either the default output device (windowed play, mixed
// by OpenAL on its own thread) or a loopback device that mixes only when
// RenderFrames is called, in step with the engine clock, so a headless run
// with the simulated clock renders the same samples every time. Output is
// stereo. Not copyable: sources and the listener refer to it.
class AudioDevice {
public:
    enum class Kind { None, Output, Loopback };
    enum class SampleType { Float32, Int16 };
    struct Settings {
        SampleType sampleType = SampleType::Float32;
        int sampleRate = 48000;
        // Mixing period of the output device; the loopback mixes on demand.
        int updateMilliseconds = 20;
    };
    static constexpr int CHANNELS = 2;
    // Longest stretch one RenderFrames call renders; a longer request (a
    // stalled clock) is cut to this, the rest is dropped.
    static constexpr double MAX_RENDER_SECONDS = 10.0;

    using RenderObserver = std::function<void(std::span<const float> interleavedStereo)>;

    AudioDevice();
    ~AudioDevice();
    AudioDevice(const AudioDevice&) = delete;
    AudioDevice& operator=(const AudioDevice&) = delete;

    // Opens the default output device; where there is none (or it fails) logs
    // one line and opens the loopback device instead. Fails only when even
    // the loopback cannot be opened. Closes any previous opening first.
    Result<void> OpenDefault(const Settings& settings);
    Result<void> OpenDefault() { return OpenDefault(Settings{}); }
    Result<void> OpenLoopback(const Settings& settings);
    Result<void> OpenLoopback() { return OpenLoopback(Settings{}); }
    // Stops recording, frees every OpenAL object; sources made on it go inert.
    void Close();

    bool IsOpen() const;
    Kind kind() const { return _kind; }
    bool IsLoopback() const { return _kind == Kind::Loopback; }
    int sampleRate() const { return _settings.sampleRate; }
    SampleType sampleType() const { return _settings.sampleType; }

    // Loopback: renders the sample frames for that much time, carrying the
    // fractional remainder over so 60 calls of 1/60 s give exactly one
    // second; returns the frames rendered. The output device mixes on its
    // own and returns 0. Negative or non-finite times render nothing.
    std::int64_t RenderFrames(double seconds);
    // Frames rendered since the device was opened.
    std::int64_t renderedFrames() const { return _renderedFrames; }
    // Called with each rendered block (as floats, whatever the sample type);
    // the span lives only for the call.
    void SetRenderObserver(RenderObserver observer) { _observer = std::move(observer); }

    // Records the loopback mix to a 16-bit stereo WAV file from now on.
    // Fails on the output device or when the file cannot be written.
    Result<void> StartRecording(const std::string& path);
    // Finishes the file; the result reports any write failure on the way.
    Result<void> StopRecording();
    bool IsRecording() const { return _recorder.isOpen(); }

    AudioListener& listener() { return _listener; }
    const AudioListener& listener() const { return _listener; }

    // The device opened last, until it closes; nullptr when there is none.
    // Sources made without a device bind to it.
    static AudioDevice* Current();

private:
    friend class AudioSource;
    static void ConfigureLibrary();
    static bool OutputLikelyPresent();
    Result<void> Adopt(std::shared_ptr<AudioDeviceCore> core, Kind kind, const Settings& settings);
    void RenderBlock(int frames);
    const std::shared_ptr<AudioDeviceCore>& core() const { return _core; }

    static constexpr int BLOCK_FRAMES = 1024;

    std::shared_ptr<AudioDeviceCore> _core;
    Kind _kind = Kind::None;
    Settings _settings;
    double _pendingFrames = 0.0;
    std::int64_t _renderedFrames = 0;
    std::vector<float> _floatBlock;
    std::vector<std::int16_t> _shortBlock;
    RenderObserver _observer;
    WavWriter _recorder;
    bool _recordFailureLogged = false;
    AudioListener _listener;
    static AudioDevice* _current;
};

} // namespace engine
