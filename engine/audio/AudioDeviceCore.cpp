#include "engine/audio/AudioDeviceCore.h"
#include <algorithm>
#include <array>
#include <chrono>
#include <cstdint>
#include <thread>
#include "engine/audio/AudioClip.h"

namespace engine {

#if KNIFELINE_AL_LOOPBACK
namespace {

// How many playing sources may change settings between two mixes without
// OpenAL taking the heap for it.
constexpr int SOURCE_UPDATES_AHEAD = 64;

} // namespace
#endif

AudioDeviceCore::AudioDeviceCore(ALCdevice* device, ALCcontext* context, bool loopback)
    : _device(device), _context(context), _loopback(loopback) {
#if KNIFELINE_AL_LOOPBACK
    if (_loopback)
        _render = reinterpret_cast<LPALCRENDERSAMPLESSOFT>(alcGetProcAddress(device, "alcRenderSamplesSOFT"));
#endif
    if (MakeCurrent()) {
#ifdef AL_DIRECT_CHANNELS_SOFT
        _directChannels = alIsExtensionPresent("AL_SOFT_direct_channels") == AL_TRUE;
#endif
        // The extension's own spelling: OpenAL Soft matches names in any case, the browser's exactly.
        _float32 = alIsExtensionPresent("AL_EXT_float32") == AL_TRUE;
        // Sources play at fixed level: no distance model between them and the listener.
        alDistanceModel(AL_NONE);
#if KNIFELINE_AL_LOOPBACK
        PrepareSourceUpdates();
#endif
    }
}

#if KNIFELINE_AL_LOOPBACK
// OpenAL Soft hands each change to a playing source to the mixer in a container
// it takes from a free list, allocating one when the list is empty, and
// returns it to the list once mixed. Silent sources played and changed all
// at once, then mixed, fill the list now instead of during play.
void AudioDeviceCore::PrepareSourceUpdates() {
    alGetError();
    ALuint buffer = 0;
    alGenBuffers(1, &buffer);
    // Of a length no mix period divides, so that each mix moves its offset.
    const std::vector<std::int16_t> silence(4001);
    alBufferData(buffer, AL_FORMAT_MONO16, silence.data(), static_cast<ALsizei>(silence.size() * sizeof(std::int16_t)),
                 44100);
    std::array<ALuint, SOURCE_UPDATES_AHEAD> ids{};
    alGenSources(static_cast<ALsizei>(ids.size()), ids.data());
    if (alGetError() != AL_NO_ERROR) {
        alDeleteBuffers(1, &buffer);
        return;
    }
    for (ALuint id : ids) {
        alSourcei(id, AL_BUFFER, static_cast<ALint>(buffer));
        alSourcei(id, AL_LOOPING, AL_TRUE);
        alSourcef(id, AL_GAIN, 0.0f);
    }
    alSourcePlayv(static_cast<ALsizei>(ids.size()), ids.data());
    for (ALuint id : ids) alSourcef(id, AL_GAIN, 0.0f);
    if (_render) {
        std::array<float, 2 * 64> mix{};
        _render(_device, mix.data(), 64);
    } else if (!_loopback) {
        AwaitMixes(ids[0]);
    }
    alSourceStopv(static_cast<ALsizei>(ids.size()), ids.data());
    alDeleteSources(static_cast<ALsizei>(ids.size()), ids.data());
    alDeleteBuffers(1, &buffer);
    alGetError();
}

void AudioDeviceCore::AwaitMixes(ALuint id) {
    const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(250);
    ALint last = -1;
    for (int seen = 0; seen < 2 && std::chrono::steady_clock::now() < until;) {
        ALint offset = 0;
        alGetSourcei(id, AL_SAMPLE_OFFSET, &offset);
        if (last >= 0 && offset != last) ++seen;
        last = offset;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
}
#endif

AudioDeviceCore::~AudioDeviceCore() { Close(); }

bool AudioDeviceCore::MakeCurrent() {
    if (!_context) return false;
    if (alcGetCurrentContext() != _context && alcMakeContextCurrent(_context) != ALC_TRUE) return false;
    return true;
}

void AudioDeviceCore::Render(void* out, int frames) {
#if KNIFELINE_AL_LOOPBACK
    if (_context && _render && frames > 0) _render(_device, out, frames);
#else
    (void)out;
    (void)frames;
#endif
}

void AudioDeviceCore::Close() {
    if (!_context) return;
    if (MakeCurrent()) {
        for (const SourceEntry& s : _sources) {
            alSourceStop(s.id);
            alDeleteSources(1, &s.id);
        }
        for (auto& [clip, cached] : _buffers) alDeleteBuffers(1, &cached.buffer);
    }
    _sources.clear();
    _buffers.clear();
    if (alcGetCurrentContext() == _context) alcMakeContextCurrent(nullptr);
    alcDestroyContext(_context);
    alcCloseDevice(_device);
    _context = nullptr;
    _device = nullptr;
}

void AudioDeviceCore::PruneBuffers() {
    for (auto it = _buffers.begin(); it != _buffers.end();) {
        // An expired clip is held by no source, so its buffer is attached nowhere.
        if (it->second.clip.expired()) {
            alDeleteBuffers(1, &it->second.buffer);
            it = _buffers.erase(it);
        } else {
            ++it;
        }
    }
}

ALuint AudioDeviceCore::BufferFor(const std::shared_ptr<AudioClip>& clip) {
    if (!clip || clip->frameCount() == 0 || !MakeCurrent()) return 0;
    auto it = _buffers.find(clip.get());
    if (it != _buffers.end() && !it->second.clip.expired()) return it->second.buffer;
    PruneBuffers();
    ALuint buffer = Upload(*clip);
    if (buffer != 0) _buffers[clip.get()] = CachedBuffer{clip, buffer};
    return buffer;
}

ALuint AudioDeviceCore::Upload(const AudioClip& clip) {
    alGetError();
    ALuint buffer = 0;
    alGenBuffers(1, &buffer);
    if (alGetError() != AL_NO_ERROR) return 0;
    const bool isFloat = clip.format() == AudioClip::SampleFormat::Float32 && _float32;
    // With direct channels a mono clip is widened to stereo so it reaches both
    // outputs at its own level instead of through the panning law.
    const int outChannels = _directChannels ? 2 : clip.channels();
    const std::size_t frames = clip.frameCount();
    const std::size_t count = frames * static_cast<std::size_t>(outChannels);
    ALenum format;
    if (isFloat) {
        // Straight from the clip's own samples: a long clip (the music) is millions of them.
        const std::span<const float> in = clip.floatSamples();
        const auto inChannels = static_cast<std::size_t>(clip.channels());
        const auto out = static_cast<std::size_t>(outChannels);
        std::vector<float> data(count);
        for (std::size_t f = 0; f < frames; ++f)
            for (std::size_t c = 0; c < out; ++c) data[f * out + c] = in[f * inChannels + std::min(c, inChannels - 1)];
        format = outChannels == 2 ? AL_FORMAT_STEREO_FLOAT32 : AL_FORMAT_MONO_FLOAT32;
        alBufferData(buffer, format, data.data(), static_cast<ALsizei>(count * sizeof(float)), clip.sampleRate());
    } else {
        std::vector<std::int16_t> data(count);
        const bool srcInt = clip.format() == AudioClip::SampleFormat::Int16;
        for (std::size_t f = 0; f < frames; ++f)
            for (int c = 0; c < outChannels; ++c) {
                const std::size_t i = f * static_cast<std::size_t>(clip.channels()) +
                    static_cast<std::size_t>(std::min(c, clip.channels() - 1));
                data[f * outChannels + c] = srcInt
                    ? clip.int16Samples()[i]
                    : static_cast<std::int16_t>(std::clamp(clip.floatSamples()[i] * 32767.0f, -32768.0f, 32767.0f));
            }
        format = outChannels == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16;
        alBufferData(buffer, format, data.data(), static_cast<ALsizei>(count * sizeof(std::int16_t)),
                     clip.sampleRate());
    }
    if (alGetError() != AL_NO_ERROR) {
        alDeleteBuffers(1, &buffer);
        return 0;
    }
    return buffer;
}

ALuint AudioDeviceCore::CreateSource() {
    if (!MakeCurrent()) return 0;
    alGetError();
    ALuint id = 0;
    alGenSources(1, &id);
    if (alGetError() != AL_NO_ERROR) return 0;
    alSourcei(id, AL_SOURCE_RELATIVE, AL_TRUE);
    alSource3f(id, AL_POSITION, 0.0f, 0.0f, 0.0f);
    alSourcef(id, AL_ROLLOFF_FACTOR, 0.0f);
#ifdef AL_DIRECT_CHANNELS_SOFT
    if (_directChannels) alSourcei(id, AL_DIRECT_CHANNELS_SOFT, AL_TRUE);
#endif
    _sources.push_back(SourceEntry{id, false});
    return id;
}

void AudioDeviceCore::DestroySource(ALuint id) {
    auto it = std::find_if(_sources.begin(), _sources.end(), [id](const SourceEntry& s) { return s.id == id; });
    if (it == _sources.end() || !MakeCurrent()) return;
    alSourceStop(id);
    alSourcei(id, AL_BUFFER, 0);
    alDeleteSources(1, &id);
    _sources.erase(it);
}

void AudioDeviceCore::SetListenerPaused(bool paused) {
    if (paused == _listenerPaused || !MakeCurrent()) return;
    _listenerPaused = paused;
    _scratch.clear();
    for (SourceEntry& s : _sources) {
        if (paused) {
            ALint state = AL_STOPPED;
            alGetSourcei(s.id, AL_SOURCE_STATE, &state);
            if (state == AL_PLAYING) {
                s.held = true;
                _scratch.push_back(s.id);
            }
        } else if (s.held) {
            s.held = false;
            _scratch.push_back(s.id);
        }
    }
    if (_scratch.empty()) return;
    // One call for all sources, so they stop and restart on the same sample.
    if (paused)
        alSourcePausev(static_cast<ALsizei>(_scratch.size()), _scratch.data());
    else
        alSourcePlayv(static_cast<ALsizei>(_scratch.size()), _scratch.data());
}

bool AudioDeviceCore::IsHeld(ALuint id) const {
    for (const SourceEntry& s : _sources)
        if (s.id == id) return s.held;
    return false;
}

void AudioDeviceCore::SetHeld(ALuint id, bool held) {
    for (SourceEntry& s : _sources)
        if (s.id == id) s.held = held;
}

void AudioDeviceCore::SetListenerGain(float gain) {
    if (MakeCurrent()) alListenerf(AL_GAIN, gain);
}

} // namespace engine
