#pragma once
#include <memory>
#include <unordered_map>
#include <vector>
#include <AL/al.h>
#include <AL/alc.h>
// OpenAL Soft's extensions: the loopback device that mixes on demand, direct
// channels, float formats. The browser's OpenAL (over Web Audio) has neither
// the header nor a loopback device: there the output device is all there is.
#if __has_include(<AL/alext.h>)
#include <AL/alext.h>
#define KNIFELINE_AL_LOOPBACK 1
#else
#define KNIFELINE_AL_LOOPBACK 0
#endif
#ifndef AL_FORMAT_MONO_FLOAT32
// The formats of AL_EXT_float32, for an OpenAL that takes them without declaring them.
#define AL_FORMAT_MONO_FLOAT32 0x10010
#define AL_FORMAT_STEREO_FLOAT32 0x10011
#endif

namespace engine {

class AudioClip;

// Internal to engine/audio: the OpenAL device and context of one opening,
// shared by the AudioDevice and its sources. Close() frees every OpenAL
// object; a source that outlives it becomes inert and never touches the
// dead context. Main thread only.
class AudioDeviceCore {
public:
    AudioDeviceCore(ALCdevice* device, ALCcontext* context, bool loopback);
    ~AudioDeviceCore();
    AudioDeviceCore(const AudioDeviceCore&) = delete;
    AudioDeviceCore& operator=(const AudioDeviceCore&) = delete;

    bool IsOpen() const { return _context != nullptr; }
    bool IsLoopback() const { return _loopback; }
    ALCdevice* device() const { return _device; }
    // Renders frames of the loopback mix; does nothing on an output device or once closed.
    void Render(void* out, int frames);
    // Makes this context current when another one is; false once closed.
    bool MakeCurrent();
    void Close();

    // The buffer holding the clip, uploaded on first use; 0 for an empty clip or on failure.
    ALuint BufferFor(const std::shared_ptr<AudioClip>& clip);
    // A new source set up for non-positional play; 0 on failure.
    ALuint CreateSource();
    void DestroySource(ALuint id);

    // Listener pause: pausing holds every playing source; resuming restarts
    // exactly the held ones, so sources paused on their own stay paused.
    bool listenerPaused() const { return _listenerPaused; }
    void SetListenerPaused(bool paused);
    bool IsHeld(ALuint id) const;
    void SetHeld(ALuint id, bool held);
    void SetListenerGain(float gain);

private:
    struct CachedBuffer {
        std::weak_ptr<AudioClip> clip;
        ALuint buffer = 0;
    };
    struct SourceEntry {
        ALuint id = 0;
        bool held = false;
    };
    ALuint Upload(const AudioClip& clip);
    void PruneBuffers();
#if KNIFELINE_AL_LOOPBACK
    // Leaves OpenAL Soft the room to change settings of many playing sources at once.
    void PrepareSourceUpdates();
    // Waits (a short while at most) until the output device has mixed `id` twice.
    static void AwaitMixes(ALuint id);
#endif

    ALCdevice* _device;
    ALCcontext* _context;
    bool _loopback;
#if KNIFELINE_AL_LOOPBACK
    LPALCRENDERSAMPLESSOFT _render = nullptr;
#endif
    bool _directChannels = false;
    bool _float32 = false;
    bool _listenerPaused = false;
    std::unordered_map<const AudioClip*, CachedBuffer> _buffers;
    std::vector<SourceEntry> _sources;
    std::vector<ALuint> _scratch;
};

} // namespace engine
