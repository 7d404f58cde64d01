/*
 * Plays clips over a fixed set of audio streams used in turn. OnFirstFrame builds the streams,
 * indexes the clips by name and prepares each stream for each clip, so it has to run before sounds
 * are requested by name. PlaySound takes the stream at the cursor or, with preventDuplicate, one
 * already holding the clip; a stopwatch per clip then drops replays that come too soon. An
 * accepted play moves the cursor on.
 */
#include "framework/managers/SoundManager.h"
#include <algorithm>
#include <iterator>
#include <cmath>
#include <stdexcept>
#include <utility>
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Trace.h"
#include "engine/core/World.h"
#include "framework/core/GameControllerBase.h"

namespace Frameworks::Managers::Sounds {

using engine::AudioClip;
using engine::AudioSourceComponent;

void SoundManager::Stopwatch::Restart() { startedAt = engine::World::Current().clock().Now(); }

std::int64_t SoundManager::Stopwatch::ElapsedMilliseconds() const {
    const double seconds = engine::World::Current().clock().Now() - startedAt;
    // The allowance absorbs rounding in the clock's sum: 6 frames of 1/60 s are 100 ms, not 99.
    return static_cast<std::int64_t>(std::floor(seconds * 1000.0 + 1e-6));
}

void SoundManager::OnCreate() { Instance = this; }

void SoundManager::OnFirstFrame() {
    if (maxStreams < 1) engine::Log::Error("[SoundManager] maxStreams must be at least 1; no sound will play.");
    // Clamped before the cast below, since a negative count turned into size_t would ask for a
    // huge reserve.
    const int streams = std::max(maxStreams, 0);
    audioSources.reserve(static_cast<std::size_t>(streams));
    for (int i = 0; i < streams; ++i) {
        engine::GameObject* child = engine::GameObject::Create("AudioSource" + std::to_string(i), &gameObject());
        auto* stream = child->AddComponent<AudioSourceComponent>();
        stream->playOnCreate = false;
        stream->minDistance = 0;
        stream->maxDistance = 99999;
        stream->source().SetLoop(false);
        audioSources.emplace_back(stream);
    }
    // Null entries are skipped, and of two clips with one name the later is kept.
    for (const auto& clip : soundClipSources)
        if (clip) soundClips.insert_or_assign(clip->name, clip);
    // Each stream ready for each clip, so that no play takes the heap.
    for (const auto& ref : audioSources)
        for (const auto& [name, clip] : soundClips) ref->source().Prepare(clip);
    // Room for one stopwatch per named clip, plus spares for clips passed to PlaySound directly
    // without being in the map.
    stopWatches.reserve(soundClips.size() + SPARE_STOPWATCHES);
    SetVolume(1);
}

// The reference points at the map's own entry, so it must not be kept past a change to soundClips.
const std::shared_ptr<AudioClip>& SoundManager::ClipNamed(const std::string& soundName) const {
    const auto it = soundClips.find(soundName);
    if (it == soundClips.end())
        throw std::out_of_range("[SoundManager] There is no sound named '" + soundName + "' in SoundManager.");
    return it->second;
}

void SoundManager::PlaySound(const std::string& soundName, float volume, float pitch, bool preventDuplicate) {
    // An empty name means no sound and is ignored, while an unknown name throws.
    if (soundName.empty()) return;
    PlaySound(ClipNamed(soundName), volume, pitch, preventDuplicate);
}

void SoundManager::PlaySound(const std::shared_ptr<AudioClip>& audioClip, float volume, float pitch,
                             bool preventDuplicate) {
    if (!audioClip) return;
    const auto* controller = Components::Games::GameControllerBase::Instance.Get();
    // Without a controller, sound counts as switched on.
    if (controller && !controller->sound()) {
        WriteTrace(*audioClip, false, nullptr, volume, pitch);
        return;
    }
    const int count = static_cast<int>(audioSources.size());
    if (count == 0) {
        WriteTrace(*audioClip, false, nullptr, volume, pitch);
        return;
    }
    // Brings the cursor back to the start if it no longer fits the number of streams.
    if (cursor < 0 || cursor >= count) cursor = 0;

    AudioSourceComponent* stream = audioSources[static_cast<std::size_t>(cursor)].Get();
    if (preventDuplicate) {
        // The last stream holding the clip wins, so a replay never overlaps itself.
        for (const auto& ref : audioSources) {
            const AudioSourceComponent* candidate = ref.Get();
            if (candidate && candidate->source().clip() == audioClip) stream = ref.Get();
        }
    }
    if (!stream) {
        WriteTrace(*audioClip, false, nullptr, volume, pitch);
        return;
    }
    engine::AudioSource& source = stream->source();
    source.SetClip(audioClip);
    // Used as given and not multiplied by _volume, so it replaces the level SetVolume left on this
    // stream.
    source.SetVolume(volume);
    source.SetPitch(pitch);

    if (preventDuplicate) {
        // Stopwatches are matched by clip object, not by name. A clip without one has not yet been
        // played with preventDuplicate, so its first such play passes without an interval check.
        auto watch = std::find_if(stopWatches.begin(), stopWatches.end(),
                                  [&audioClip](const auto& entry) { return entry.first == audioClip; });
        if (watch == stopWatches.end()) {
            stopWatches.emplace_back(audioClip, Stopwatch{});
            watch = std::prev(stopWatches.end());
        } else if (static_cast<double>(watch->second.ElapsedMilliseconds()) < minIntervalBetweenSounds) {
            WriteTrace(*audioClip, false, stream, volume, pitch);
            return;
        }
        // Only an accepted play restarts the watch, so refusals do not prolong the wait. With an
        // interval of 100 ms and a call every 60 ms, the sound plays at 0, 120 and 240 ms. A new
        // watch also gets its start time here.
        watch->second.Restart();
    }
    source.Rewind();
    source.Play();
    // Wraps round: with 4 streams, 3 is followed by 0. It advances even when the duplicate search
    // picked a different stream.
    cursor = (cursor + 1) % count;
    WriteTrace(*audioClip, true, stream, volume, pitch);
}

// The clip lookup is made only for its exception, so a misspelt name is reported even when nothing
// is playing.
void SoundManager::StopSound(const std::string& soundName) {
    if (soundName.empty()) return;
    (void)ClipNamed(soundName);
    // Goes through all streams because plays without preventDuplicate can overlap on several. The
    // stopwatches are left running, so a guarded replay straight after a stop can still be
    // refused.
    for (const auto& ref : audioSources) {
        AudioSourceComponent* stream = ref.Get();
        if (!stream) continue;
        const auto& clip = std::as_const(*stream).source().clip();
        if (clip && clip->name == soundName) stream->source().Stop();
    }
}

void SoundManager::StopAllSound() {
    for (const auto& ref : audioSources)
        if (AudioSourceComponent* stream = ref.Get()) stream->source().Stop();
}

void SoundManager::SetVolume(float value) {
    _volume = value;
    for (const auto& ref : audioSources)
        if (AudioSourceComponent* stream = ref.Get()) stream->source().SetVolume(value);
}

void SoundManager::WriteTrace(const AudioClip& clip, bool accepted, const AudioSourceComponent* stream, float volume,
                              float pitch) const {
    // Leaves early so that the field list is not built when tracing is off. A null stream is
    // written as an empty name.
    if (!engine::Trace::IsEnabled()) return;
    engine::Trace::Write("sound",
                         {{"name", clip.name},
                          {"accepted", accepted},
                          {"stream", stream ? stream->gameObject().name : std::string()},
                          {"volume", volume},
                          {"pitch", pitch}});
}

} // namespace Frameworks::Managers::Sounds
