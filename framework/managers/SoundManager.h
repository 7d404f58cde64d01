#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSourceComponent.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/StaticRef.h"

namespace Frameworks::Managers::Sounds {

// The scene's player of short sounds: a fixed set of streams (child objects
// "AudioSource0", "AudioSource1", ...) handed out in rotation, a table from
// sound name to clip, and an optional refusal to restart the same clip
// within minIntervalBetweenSounds of real time. Plays nothing while a game
// controller exists with its sound setting off. Every request that reaches
// a clip is written to the trace as a `sound` record.
class SoundManager : public engine::Behaviour {
public:
    static inline engine::StaticRef<SoundManager> Instance;

    // Settings (scene values).
    // Streams made at start-up; fewer than 1 is refused with an error line.
    int maxStreams = 2;
    // Milliseconds of real time.
    float minIntervalBetweenSounds = 100;
    // Each clip's own name is its sound name; a later clip of the same name wins.
    std::vector<std::shared_ptr<engine::AudioClip>> soundClipSources;

    void OnCreate() override;
    // Start-up: the streams, the name table, the volume.
    void OnFirstFrame() override;

    // Plays the clip of that name with absolute volume and pitch. The empty
    // name does nothing; an unknown one raises std::out_of_range with
    // "[SoundManager] There is no sound named '<name>' in SoundManager.".
    virtual void PlaySound(const std::string& soundName, float volume = 1, float pitch = 1,
                           bool preventDuplicate = false);
    // Plays a clip directly (a null clip does nothing). With
    // `preventDuplicate` the clip goes back to the stream that last held it,
    // and is not restarted within the minimum interval of its last start.
    virtual void PlaySound(const std::shared_ptr<engine::AudioClip>& audioClip, float volume = 1, float pitch = 1,
                           bool preventDuplicate = false);
    // Stops every stream holding the clip of that name; names as PlaySound.
    void StopSound(const std::string& soundName);
    void StopAllSound();

    float volume() const { return _volume; }
    // Sets every stream's volume now; later plays set their own.
    void SetVolume(float value);

protected:
    // Wall-clock time since Restart, in whole milliseconds, unaffected by
    // the time scale or pausing (the engine clock: simulated when headless).
    struct Stopwatch {
        double startedAt = 0;
        void Restart();
        std::int64_t ElapsedMilliseconds() const;
    };

    const std::shared_ptr<engine::AudioClip>& ClipNamed(const std::string& soundName) const;
    void WriteTrace(const engine::AudioClip& clip, bool accepted, const engine::AudioSourceComponent* stream,
                    float volume, float pitch) const;

    // The streams, in creation order.
    std::vector<engine::Ref<engine::AudioSourceComponent>> audioSources;
    std::unordered_map<std::string, std::shared_ptr<engine::AudioClip>> soundClips;
    // One per clip played with suppression on; never removed. A short list
    // with room for every named clip from the start, so a first play adds
    // its stopwatch without taking the heap.
    std::vector<std::pair<std::shared_ptr<engine::AudioClip>, Stopwatch>> stopWatches;
    // Index in audioSources of the stream the next play uses.
    int cursor = 0;

private:
    // Room for stopwatches of clips played by clip rather than by name (an effect's sound).
    static constexpr std::size_t SPARE_STOPWATCHES = 16;
    float _volume = 0;
};

} // namespace Frameworks::Managers::Sounds
