/*
 * Opens an OpenAL device, either the system output or a loopback that mixes on request, and passes
 * the loopback mix to a WAV recorder and an observer. Both open paths close the previous device,
 * prepare OpenAL's environment and end in Adopt, which installs the new core; an output that
 * cannot be opened falls back to the loopback. Rendering runs from RenderFrames, which turns
 * seconds into whole frames, to RenderBlock, which mixes into one of two reused buffers.
 */
#include "engine/audio/AudioDevice.h"
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>
#include "engine/audio/AudioDeviceCore.h"
#include "engine/core/Log.h"

namespace engine {

AudioDevice* AudioDevice::_current = nullptr;

namespace {

// The browser's OpenAL needs no drivers probed (see ConfigureLibrary).
#ifndef __EMSCRIPTEN__
bool PathExists(const std::string& path) {
    // With an error code the check does not throw; a path that cannot be examined counts as
    // absent.
    std::error_code ec;
    return !path.empty() && std::filesystem::exists(path, ec);
}

// False for a missing or unreadable directory as well as an empty one.
bool DirectoryHasEntries(const std::string& path) {
    std::error_code ec;
    std::filesystem::directory_iterator it(path, ec);
    return !ec && it != std::filesystem::directory_iterator();
}

// An unset or empty variable falls back to the per-user path, /run/user/1000 for user id 1000.
std::string RuntimeDir() {
    if (const char* dir = std::getenv("XDG_RUNTIME_DIR"); dir && *dir) return dir;
    return "/run/user/" + std::to_string(getuid());
}

// The OpenAL backends worth trying on this machine, best first. Backends
// with nothing to talk to are left out: ALSA without a card prints errors of
// its own on every open, and a sound server that is absent is a wasted try.
std::string ProbeDrivers() {
    std::string list;
    // Puts a comma before each name but the first: finding pipewire and alsa gives
    // "pipewire,alsa".
    auto add = [&list](const char* name) {
        if (!list.empty()) list += ',';
        list += name;
    };
    const std::string runtime = RuntimeDir();
    if (PathExists(runtime + "/pipewire-0")) add("pipewire");
    // A server named in the environment need not have a socket in the runtime directory, so the
    // variable alone is enough.
    const char* pulse = std::getenv("PULSE_SERVER");
    if ((pulse && *pulse) || PathExists(runtime + "/pulse/native")) add("pulse");
    if (DirectoryHasEntries("/dev/snd")) add("alsa");
    if (PathExists("/dev/dsp")) add("oss");
    return list;
}
#endif

#if KNIFELINE_AL_LOOPBACK
ALCint SampleTypeToAlc(AudioDevice::SampleType type) {
    return type == AudioDevice::SampleType::Int16 ? ALC_SHORT_SOFT : ALC_FLOAT_SOFT;
}
#endif

// Shared by all devices in the process: the first opening probes and later ones reuse its answer,
// even if hardware has changed since.
bool _driversProbed = false;
bool _userDrivers = false;
std::string _drivers;

} // namespace

void AudioDevice::ConfigureLibrary() {
    if (_driversProbed) return;
    _driversProbed = true;
#ifdef __EMSCRIPTEN__
    // The browser's OpenAL plays through Web Audio, which every page has.
    _userDrivers = true;
#else
    // OpenAL reads its settings once, at its first call; both must be in
    // place before then. What the user set in the environment wins.
    setenv("ALSOFT_LOGLEVEL", "0", 0);
    const char* user = std::getenv("ALSOFT_DRIVERS");
    // A variable that is set but empty still counts as the user's choice. The probe is then
    // skipped and _drivers stays empty, so OutputLikelyPresent has to look at this flag too.
    _userDrivers = user != nullptr;
    if (_userDrivers) return;
    _drivers = ProbeDrivers();
    // An unknown name leaves OpenAL with no output backend at all, rather than
    // falling through to its silent null backend.
    setenv("ALSOFT_DRIVERS", _drivers.empty() ? "none" : _drivers.c_str(), 1);
#endif
}

// Meaningful only after ConfigureLibrary; until then it answers false.
bool AudioDevice::OutputLikelyPresent() { return _userDrivers || !_drivers.empty(); }

// Each buffer holds one full block, 1024 * 2 = 2048 samples, so rendering needs no allocation of
// its own here.
AudioDevice::AudioDevice()
    : _floatBlock(static_cast<std::size_t>(BLOCK_FRAMES) * CHANNELS),
      _shortBlock(static_cast<std::size_t>(BLOCK_FRAMES) * CHANNELS) {}

AudioDevice::~AudioDevice() { Close(); }

AudioDevice* AudioDevice::Current() { return _current; }

bool AudioDevice::IsOpen() const { return _core && _core->IsOpen(); }

// Expects Close to have run. Binding the listener applies its stored volume and pause to the new
// core, so they carry over from one opening to the next.
Result<void> AudioDevice::Adopt(std::shared_ptr<AudioDeviceCore> core, Kind kind, const Settings& settings) {
    _core = std::move(core);
    _kind = kind;
    _settings = settings;
    _pendingFrames = 0.0;
    _renderedFrames = 0;
    _recordFailureLogged = false;
    _listener.Bind(_core);
    _current = this;
    return Result<void>::Ok();
}

Result<void> AudioDevice::OpenDefault(const Settings& settings) {
    Close();
    ConfigureLibrary();
    if (!OutputLikelyPresent()) {
        Log::Info("[AudioDevice] No sound device; rendering audio offline.");
        return OpenLoopback(settings);
    }
    ALCdevice* device = alcOpenDevice(nullptr);
    if (!device) {
        Log::Info("[AudioDevice] The default sound device cannot be opened; rendering audio offline.");
        return OpenLoopback(settings);
    }
#ifdef __EMSCRIPTEN__
    // The browser's OpenAL refuses every context attribute but the rate; Web Audio sets its own period.
    const ALCint attrs[] = {ALC_FREQUENCY, settings.sampleRate, 0};
#else
    // The refresh attribute is a rate in Hz: 20 ms gives 1000 / 20 = 50. A period above 1000 ms
    // would divide to 0, hence the minimum of 1.
    const int ms = settings.updateMilliseconds > 0 ? settings.updateMilliseconds : 20;
    const ALCint attrs[] = {ALC_FREQUENCY, settings.sampleRate, ALC_REFRESH, std::max(1, 1000 / ms), 0};
#endif
    ALCcontext* context = alcCreateContext(device, attrs);
    if (!context) {
        // No core owns the device yet, so it must be closed by hand on this path.
        alcCloseDevice(device);
        Log::Info("[AudioDevice] The default sound device cannot be used; rendering audio offline.");
        return OpenLoopback(settings);
    }
    return Adopt(std::make_shared<AudioDeviceCore>(device, context, false), Kind::Output, settings);
}

Result<void> AudioDevice::OpenLoopback(const Settings& settings) {
    // After a fallback from OpenDefault this and the next call find nothing left to do. Closing
    // comes before the checks below, so a failed open still leaves the device closed.
    Close();
    ConfigureLibrary();
    if (settings.sampleRate <= 0)
        return Result<void>::Fail("[AudioDevice] Bad sample rate " + std::to_string(settings.sampleRate));
#if !KNIFELINE_AL_LOOPBACK
    return Result<void>::Fail("[AudioDevice] OpenAL has no loopback device.");
#else
    if (alcIsExtensionPresent(nullptr, "ALC_SOFT_loopback") != ALC_TRUE)
        return Result<void>::Fail("[AudioDevice] OpenAL has no loopback device.");
    auto openLoopback =
        reinterpret_cast<LPALCLOOPBACKOPENDEVICESOFT>(alcGetProcAddress(nullptr, "alcLoopbackOpenDeviceSOFT"));
    auto isSupported = reinterpret_cast<LPALCISRENDERFORMATSUPPORTEDSOFT>(
        alcGetProcAddress(nullptr, "alcIsRenderFormatSupportedSOFT"));
    if (!openLoopback || !isSupported) return Result<void>::Fail("[AudioDevice] OpenAL has no loopback device.");
    ALCdevice* device = openLoopback(nullptr);
    if (!device) return Result<void>::Fail("[AudioDevice] The loopback device cannot be opened.");
    const ALCint type = SampleTypeToAlc(settings.sampleType);
    if (isSupported(device, settings.sampleRate, ALC_STEREO_SOFT, type) != ALC_TRUE) {
        alcCloseDevice(device);
        return Result<void>::Fail("[AudioDevice] The loopback device does not support this format.");
    }
    // No limiter: it delays the mix and bends its levels, and the loopback
    // exists to give exactly the mix of the sources.
    const ALCint attrs[] = {ALC_FORMAT_CHANNELS_SOFT,
                            ALC_STEREO_SOFT,
                            ALC_FORMAT_TYPE_SOFT,
                            type,
                            ALC_FREQUENCY,
                            settings.sampleRate,
                            ALC_HRTF_SOFT,
                            ALC_FALSE,
                            ALC_OUTPUT_LIMITER_SOFT,
                            ALC_FALSE,
                            0};
    ALCcontext* context = alcCreateContext(device, attrs);
    if (!context) {
        alcCloseDevice(device);
        return Result<void>::Fail("[AudioDevice] The loopback context cannot be created.");
    }
    return Adopt(std::make_shared<AudioDeviceCore>(device, context, true), Kind::Loopback, settings);
#endif
}

// The core is closed explicitly, not just released, because sources may share it and would
// otherwise keep the context alive. A second call is harmless, and _current is cleared only if no
// other device has taken it over.
void AudioDevice::Close() {
    if (_recorder.isOpen()) {
        Result<void> r = StopRecording();
        if (!r) Log::Error(r.Error());
    }
    if (_core) _core->Close();
    _core.reset();
    _listener.Bind(nullptr);
    _kind = Kind::None;
    if (_current == this) _current = nullptr;
}

// At 48000 Hz, 1/144 s is 333.33 frames; three calls return 333, 333 and 334, the last one using
// up the carried fractions.
std::int64_t AudioDevice::RenderFrames(double seconds) {
    if (_kind != Kind::Loopback || !IsOpen() || !std::isfinite(seconds) || seconds <= 0.0) return 0;
    _pendingFrames += std::min(seconds, MAX_RENDER_SECONDS) * _settings.sampleRate;
    // The small allowance absorbs rounding in the sum: 800.0 must not come out as 799.
    auto frames = static_cast<std::int64_t>(std::floor(_pendingFrames + 1e-6));
    if (frames <= 0) return 0;
    // The allowance can leave this a hair below zero; carrying that on too keeps the total exact.
    _pendingFrames -= static_cast<double>(frames);
    for (std::int64_t done = 0; done < frames;) {
        // 2500 frames are rendered as blocks of 1024, 1024 and 452.
        const int n = static_cast<int>(std::min<std::int64_t>(BLOCK_FRAMES, frames - done));
        RenderBlock(n);
        done += n;
    }
    // Updated after the loop, so an observer reading the count during a block sees the total from
    // before this call.
    _renderedFrames += frames;
    return frames;
}

void AudioDevice::RenderBlock(int frames) {
    const auto count = static_cast<std::size_t>(frames) * CHANNELS;
    bool written = true;
    if (_settings.sampleType == SampleType::Int16) {
        _core->Render(_shortBlock.data(), frames);
        if (_recorder.isOpen()) written = _recorder.Write(std::span<const std::int16_t>(_shortBlock.data(), count));
        // The observer takes floats, so the conversion is done only when one is set. Dividing by
        // 32768 maps -32768 to exactly -1 and 32767 to just under 1.
        if (_observer) {
            for (std::size_t i = 0; i < count; ++i) _floatBlock[i] = static_cast<float>(_shortBlock[i]) / 32768.0f;
        }
    } else {
        _core->Render(_floatBlock.data(), frames);
        if (_recorder.isOpen()) written = _recorder.Write(std::span<const float>(_floatBlock.data(), count));
    }
    // One message per recording; the flag is reset by StartRecording and by a new opening.
    if (!written && !_recordFailureLogged) {
        _recordFailureLogged = true;
        Log::Error("[AudioDevice] Recording to " + _recorder.path() + " failed; the rest is not recorded.");
    }
    if (_observer) _observer(std::span<const float>(_floatBlock.data(), count));
}

Result<void> AudioDevice::StartRecording(const std::string& path) {
    // Only the loopback mix passes through RenderBlock, where the recorder is fed.
    if (_kind != Kind::Loopback || !IsOpen())
        return Result<void>::Fail("[AudioDevice] Recording needs the loopback device: " + path);
    _recordFailureLogged = false;
    return _recorder.Open(path, _settings.sampleRate, CHANNELS);
}

Result<void> AudioDevice::StopRecording() { return _recorder.Close(); }

} // namespace engine
