#pragma once
#include <memory>
#include "engine/audio/AudioClip.h"
#include "engine/audio/ClipSynth.h"

// The game's background music, synthesised like its sounds: a cheerful loop
// of four bars (C, A minor, F, G at 120 beats a minute, 8 s), with a soft pad
// that never falls silent, a plucked bass, a marimba arpeggio, a simple lead,
// a soft kick and hats. It loops seamlessly and sits under the effects.
class GameMusic {
public:
    static constexpr const char* NAME = "Music";
    // The loop's peak, dBFS: well under the effects' (GameClips::PEAK_DB), so
    // the hits stand out and the sum of music and two effects stays below full scale.
    static constexpr float PEAK_DB = -19.0f;
    static constexpr float BEATS_PER_MINUTE = 120.0f;
    static constexpr int BEATS_PER_BAR = 4;
    static constexpr int BARS = 4;

    GameMusic() = delete;

    // Seconds of one pass of the loop.
    static constexpr float LoopSeconds() { return BARS * BEATS_PER_BAR * 60.0f / BEATS_PER_MINUTE; }
    static engine::ClipSynth::Params Params();
    // The loop as a clip named NAME. The samples are rendered once per
    // process (about 30 ms of work) and copied into each new clip; Make takes
    // over a render under way (waiting for it to finish) or renders now.
    static std::shared_ptr<engine::AudioClip> Make();
    // Starts rendering the loop away from the frames (a worker thread, or
    // slices of the frames where there are no threads), unless it is
    // rendered or under way already. Called before any window opens:
    // LeakSanitizer's exit check crashed in a process that started the
    // worker after opening a GL window under X.
    static void StartRendering();
    // Gives a render in slices about that many seconds of real time now.
    static void RenderFor(double seconds);
    // Drops a render under way: the run ends before the music was needed.
    static void StopRendering();
};
