#include "engine/audio/AudioSource.h"
#include <algorithm>
#include <cmath>
#include <vector>
#include "engine/audio/AudioDevice.h"
#include "engine/audio/AudioDeviceCore.h"

namespace engine {

// The source keeps one OpenAL voice per clip it has played (or been made
// ready for), each bound to its clip's buffer once: giving an OpenAL source
// a buffer allocates, switching voices does not. `id` is the voice of the
// current clip.
struct AudioSource::Impl {
    struct Voice {
        std::shared_ptr<AudioClip> clip;
        ALuint id = 0;
    };

    std::shared_ptr<AudioDeviceCore> core;
    ALuint id = 0;
    std::shared_ptr<AudioClip> clip;
    std::vector<Voice> voices;
    float volume = 1.0f;
    float pitch = 1.0f;
    bool loop = false;
    // Time written while stopped: OpenAL applies it at the next play but
    // reads back 0 until then.
    double pendingTime = 0.0;

    void Bind(const std::shared_ptr<AudioDeviceCore>& deviceCore) {
        core = deviceCore;
        id = VoiceFor(clip);
        Apply();
    }
    ~Impl() {
        if (!core) return;
        for (const Voice& v : voices) core->DestroySource(v.id);
    }
    bool Live() const { return id != 0 && core && core->MakeCurrent(); }
    bool Open() const { return core && core->IsOpen() && core->MakeCurrent(); }
    ALint State() const {
        ALint state = AL_INITIAL;
        if (Live()) alGetSourcei(id, AL_SOURCE_STATE, &state);
        return state;
    }
    bool Held() const { return Live() && core->IsHeld(id); }
    // The current settings on the current voice.
    void Apply() const {
        if (!Live()) return;
        alSourcef(id, AL_GAIN, volume);
        alSourcef(id, AL_PITCH, pitch);
        alSourcei(id, AL_LOOPING, loop ? AL_TRUE : AL_FALSE);
    }
    // The voice of a clip, made and bound on first use; 0 without a device.
    // Past MAX_VOICES the oldest voice is bound to the clip instead.
    ALuint VoiceFor(const std::shared_ptr<AudioClip>& c) {
        if (!Open()) return 0;
        for (const Voice& v : voices)
            if (v.clip == c) return v.id;
        if (voices.size() >= MAX_VOICES) {
            Voice oldest = std::move(voices.front());
            voices.erase(voices.begin());
            alSourceStop(oldest.id);
            core->SetHeld(oldest.id, false);
            alSourcei(oldest.id, AL_BUFFER, static_cast<ALint>(core->BufferFor(c)));
            voices.push_back({c, oldest.id});
            return oldest.id;
        }
        const ALuint made = core->CreateSource();
        if (made == 0) return 0;
        alSourcei(made, AL_BUFFER, static_cast<ALint>(core->BufferFor(c)));
        voices.push_back({c, made});
        return made;
    }

    static constexpr std::size_t MAX_VOICES = 16;
};

AudioSource::AudioSource() : _impl(std::make_unique<Impl>()) {
    if (AudioDevice* device = AudioDevice::Current()) _impl->Bind(device->core());
}

AudioSource::AudioSource(AudioDevice& device) : _impl(std::make_unique<Impl>()) { _impl->Bind(device.core()); }

AudioSource::AudioSource(const AudioSource& other) : _impl(std::make_unique<Impl>()) {
    if (other._impl) {
        _impl->clip = other._impl->clip;
        _impl->volume = other._impl->volume;
        _impl->pitch = other._impl->pitch;
        _impl->loop = other._impl->loop;
        _impl->Bind(other._impl->core);
    }
}

AudioSource::AudioSource(AudioSource&&) noexcept = default;
AudioSource& AudioSource::operator=(AudioSource&&) noexcept = default;
AudioSource::~AudioSource() = default;

// A moved-from source has no Impl; every call on it is a no-op.
const std::shared_ptr<AudioClip>& AudioSource::clip() const {
    static const std::shared_ptr<AudioClip> none;
    return _impl ? _impl->clip : none;
}

void AudioSource::SetClip(std::shared_ptr<AudioClip> clip) {
    if (!_impl || clip == _impl->clip) return;
    _impl->clip = std::move(clip);
    _impl->pendingTime = 0.0;
    if (_impl->Live()) {
        alSourceStop(_impl->id);
        _impl->core->SetHeld(_impl->id, false);
    }
    _impl->id = _impl->VoiceFor(_impl->clip);
    _impl->Apply();
}

void AudioSource::Prepare(const std::shared_ptr<AudioClip>& clip) {
    if (_impl) _impl->VoiceFor(clip);
}

float AudioSource::volume() const { return _impl ? _impl->volume : 0.0f; }

void AudioSource::SetVolume(float volume) {
    if (!_impl) return;
    _impl->volume = std::isnan(volume) ? 0.0f : std::clamp(volume, 0.0f, 1.0f);
    if (_impl->Live()) alSourcef(_impl->id, AL_GAIN, _impl->volume);
}

float AudioSource::pitch() const { return _impl ? _impl->pitch : 1.0f; }

void AudioSource::SetPitch(float pitch) {
    if (!_impl) return;
    _impl->pitch = std::isnan(pitch) ? 1.0f : std::clamp(pitch, 0.0f, MAX_PITCH);
    if (_impl->Live()) alSourcef(_impl->id, AL_PITCH, _impl->pitch);
}

bool AudioSource::loop() const { return _impl && _impl->loop; }

void AudioSource::SetLoop(bool loop) {
    if (!_impl) return;
    _impl->loop = loop;
    if (_impl->Live()) alSourcei(_impl->id, AL_LOOPING, loop ? AL_TRUE : AL_FALSE);
}

void AudioSource::Play() {
    if (!_impl || !_impl->Live() || !_impl->clip || _impl->clip->frameCount() == 0) return;
    const ALuint id = _impl->id;
    const ALint state = _impl->State();
    if (state == AL_PLAYING || (state == AL_PAUSED && _impl->core->IsHeld(id))) alSourceRewind(id);
    alSourcePlay(id);
    _impl->pendingTime = 0.0;
    if (_impl->core->listenerPaused()) {
        // Started under the listener's pause: held at its first sample until resume.
        alSourcePause(id);
        _impl->core->SetHeld(id, true);
    }
}

void AudioSource::Stop() {
    if (!_impl) return;
    _impl->pendingTime = 0.0;
    if (!_impl->Live()) return;
    alSourceStop(_impl->id);
    _impl->core->SetHeld(_impl->id, false);
}

void AudioSource::Pause() {
    if (!_impl || !_impl->Live()) return;
    const ALint state = _impl->State();
    if (state == AL_PAUSED && _impl->core->IsHeld(_impl->id))
        _impl->core->SetHeld(_impl->id, false); // stays paused when the listener resumes
    else if (state == AL_PLAYING)
        alSourcePause(_impl->id);
}

void AudioSource::UnPause() {
    if (!_impl || !_impl->Live() || _impl->State() != AL_PAUSED || _impl->core->IsHeld(_impl->id)) return;
    if (_impl->core->listenerPaused())
        _impl->core->SetHeld(_impl->id, true);
    else
        alSourcePlay(_impl->id);
}

double AudioSource::time() const {
    if (!_impl || !_impl->clip) return 0.0;
    const ALint state = _impl->State();
    if (state != AL_PLAYING && state != AL_PAUSED) return _impl->pendingTime;
    ALint offset = 0;
    alGetSourcei(_impl->id, AL_SAMPLE_OFFSET, &offset);
    return static_cast<double>(offset) / _impl->clip->sampleRate();
}

void AudioSource::SetTime(double seconds) {
    if (!_impl || !_impl->clip) return;
    const std::size_t frames = _impl->clip->frameCount();
    if (frames == 0) return;
    const int rate = _impl->clip->sampleRate();
    const double t = std::isfinite(seconds) ? std::max(seconds, 0.0) : 0.0;
    const auto sample = static_cast<ALint>(std::min<double>(std::floor(t * rate), static_cast<double>(frames - 1)));
    const ALint state = _impl->State();
    _impl->pendingTime = (state == AL_PLAYING || state == AL_PAUSED) ? 0.0 : static_cast<double>(sample) / rate;
    if (!_impl->Live()) return;
    // A source that played to its end is rewound before the seek: the browser's OpenAL fails to seek
    // one stopped past its last buffer. Rewound or stopped, the offset applies at the next play.
    if (state == AL_STOPPED) alSourceRewind(_impl->id);
    alSourcei(_impl->id, AL_SAMPLE_OFFSET, sample);
}

bool AudioSource::isPlaying() const {
    if (!_impl) return false;
    const ALint state = _impl->State();
    return state == AL_PLAYING || (state == AL_PAUSED && _impl->core->IsHeld(_impl->id));
}

bool AudioSource::IsLive() const { return _impl && _impl->Live(); }

} // namespace engine
