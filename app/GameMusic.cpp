/*
 * Builds a four-bar tune as synth layers and keeps one rendering of it for the process. Params
 * turns the chord and note tables into layers, placed in seconds by At, and closes them into an 8
 * s loop. The functions at the end share one static Rendering: StartRendering puts a task there,
 * RenderFor advances it, StopRendering drops it, and Make collects it through Samples. Make needs
 * no earlier call, as Samples renders on the spot when there is no task.
 */
#include "app/GameMusic.h"
#include <array>
#include <cmath>
#include <vector>
#include "engine/audio/ClipSynthTask.h"

using engine::ClipSynth;
using Layer = ClipSynth::Layer;
using Wave = ClipSynth::Wave;

namespace {

constexpr float BEAT = 60.0f / GameMusic::BEATS_PER_MINUTE;
constexpr float BAR = BEAT * GameMusic::BEATS_PER_BAR;

// Twelve notes up from MIDI note 69 (440 Hz) doubles the frequency, so 81 gives 880 Hz.
float Hz(int midiNote) { return 440.0f * std::pow(2.0f, static_cast<float>(midiNote - 69) / 12.0f); }

// One bar's harmony: the pad's voicing, the bass root, and the four tones the arpeggio walks.
struct Chord {
    std::array<int, 3> pad;
    int bass;
    std::array<int, 4> arpeggio;
};
// Sized by BARS: a chord too many fails to compile, but one too few leaves a bar of zeros, played
// as MIDI note 0.
constexpr std::array<Chord, GameMusic::BARS> CHORDS = {{
    {{60, 64, 67}, 48, {72, 76, 79, 84}}, // C
    {{60, 64, 69}, 45, {69, 72, 76, 81}}, // A minor
    {{60, 65, 69}, 41, {65, 69, 72, 77}}, // F
    {{59, 62, 67}, 43, {67, 71, 74, 79}}, // G
}};

struct Note {
    int bar;
    float beat;
    int midi;
    float beats;
};
// The lengths in each bar add up to four beats, so the melody has no written rests. Nothing ties
// this table to BARS.
constexpr Note LEAD[] = {
    {0, 0, 76, 1}, {0, 1, 79, 1},    {0, 2, 84, 1.5f},    {0, 3.5f, 83, 0.5f}, {1, 0, 81, 1},
    {1, 1, 79, 1}, {1, 2, 76, 2},    {2, 0, 77, 1},       {2, 1, 81, 1},       {2, 2, 84, 1},
    {2, 3, 81, 1}, {3, 0, 79, 1.5f}, {3, 1.5f, 77, 0.5f}, {3, 2, 74, 1},       {3, 3, 71, 1},
};
// Which of the chord's four tones each eighth of the bar plays.
constexpr std::array<int, 8> ARPEGGIO_STEPS = {0, 1, 2, 1, 3, 2, 1, 2};

// At 0.5 s a beat and 2 s a bar, bar 1 beat 2.5 starts at 3.25 s.
float At(int bar, float beat) { return static_cast<float>(bar) * BAR + beat * BEAT; }

// Each bar's chord swells in and hands over to the next one under it, so
// the bed never stops (the last one's release wraps onto the loop's start).
void AddPad(std::vector<Layer>& layers) {
    for (int bar = 0; bar < GameMusic::BARS; ++bar)
        for (int note : CHORDS[static_cast<std::size_t>(bar)].pad) {
            Layer l;
            l.frequency = Hz(note);
            l.partials = {{1.0f, 1.0f}, {2.0f, 0.25f}, {3.0f, 0.08f}};
            // The 0.25 s rise and 1.75 s hold fill the 2 s bar, so the 0.45 s release sounds under
            // the next chord's rise.
            l.envelope = {0.25f, 0.0f, 1.0f, BAR - 0.25f, 0.45f};
            l.delay = At(bar, 0);
            l.gain = 0.2f;
            layers.push_back(l);
        }
}

void AddBass(std::vector<Layer>& layers) {
    // Root, a pushed root, the fifth, and the root an octave up.
    constexpr struct {
        float beat;
        // Semitones above the bar's root: over C (48) the steps play 48, 48, 55 and 60.
        int interval;
        float decay;
    } STEPS[] = {{0, 0, 0.4f}, {1.5f, 0, 0.25f}, {2, 7, 0.4f}, {3.5f, 12, 0.25f}};
    for (int bar = 0; bar < GameMusic::BARS; ++bar)
        for (const auto& s : STEPS) {
            Layer l;
            l.wave = Wave::Triangle;
            l.frequency = Hz(CHORDS[static_cast<std::size_t>(bar)].bass + s.interval);
            l.filter = ClipSynth::Filter::LowPass;
            l.cutoff = 900.0f;
            l.envelope = {0.004f, s.decay};
            l.delay = At(bar, s.beat);
            l.gain = 0.55f;
            layers.push_back(l);
        }
}

void AddArpeggio(std::vector<Layer>& layers) {
    for (int bar = 0; bar < GameMusic::BARS; ++bar)
        for (std::size_t step = 0; step < ARPEGGIO_STEPS.size(); ++step) {
            Layer l;
            const auto tone = static_cast<std::size_t>(ARPEGGIO_STEPS[step]);
            l.frequency = Hz(CHORDS[static_cast<std::size_t>(bar)].arpeggio[tone]);
            // A struck bar: the fundamental rings, its high modes die fast.
            l.partials = {{1.0f, 1.0f, 6.0f}, {3.93f, 0.3f, 24.0f}, {9.7f, 0.08f, 45.0f}};
            l.envelope = {0.002f, 0.38f};
            // Steps are half a beat apart: in the first bar step 4 takes tone 3, note 84, at 1 s.
            l.delay = At(bar, 0.5f * static_cast<float>(step));
            l.gain = 0.22f;
            layers.push_back(l);
        }
}

void AddLead(std::vector<Layer>& layers) {
    for (const Note& n : LEAD) {
        Layer l;
        l.wave = Wave::Square;
        l.frequency = Hz(n.midi);
        l.filter = ClipSynth::Filter::LowPass;
        l.cutoff = 2400.0f;
        // The hold is the note's length less the 0.12 s release: 0.38 s for one beat. A note under
        // 0.24 beats would turn it negative.
        l.envelope = {0.015f, 0.08f, 0.65f, n.beats * BEAT - 0.12f, 0.12f};
        l.delay = At(n.bar, n.beat);
        l.gain = 0.16f;
        layers.push_back(l);
    }
}

void AddDrums(std::vector<Layer>& layers) {
    for (int bar = 0; bar < GameMusic::BARS; ++bar) {
        for (float beat : {0.0f, 2.0f}) {
            Layer kick;
            kick.frequency = 140.0f;
            kick.frequencyEnd = 50.0f;
            kick.sweepTime = 0.08f;
            kick.envelope = {0.002f, 0.18f};
            kick.delay = At(bar, beat);
            kick.gain = 0.5f;
            layers.push_back(kick);
        }
        for (float beat : {0.5f, 1.5f, 2.5f, 3.5f}) {
            Layer hat;
            hat.wave = Wave::Noise;
            hat.filter = ClipSynth::Filter::HighPass;
            hat.cutoff = 7000.0f;
            hat.envelope = {0.001f, 0.045f};
            hat.delay = At(bar, beat);
            hat.gain = 0.12f;
            layers.push_back(hat);
        }
    }
}

} // namespace

ClipSynth::Params GameMusic::Params() {
    ClipSynth::Params p;
    p.name = NAME;
    AddPad(p.layers);
    AddBass(p.layers);
    AddArpeggio(p.layers);
    AddLead(p.layers);
    AddDrums(p.layers);
    p.loopLength = LoopSeconds();
    p.peakDb = PEAK_DB;
    p.seed = 31;
    return p;
}

namespace {

// The one render of the process: under way in a task, then kept.
struct Rendering {
    std::unique_ptr<engine::ClipSynthTask> task;
    std::vector<float> samples;
    bool done = false;
};

Rendering& TheRendering() {
    static Rendering r;
    return r;
}

const std::vector<float>& Samples() {
    Rendering& r = TheRendering();
    if (!r.done) {
        // A started task is waited for and its samples taken before it is dropped; without one the
        // render blocks the caller here.
        r.samples = r.task ? r.task->Wait() : ClipSynth::Render(GameMusic::Params());
        r.task.reset();
        r.done = true;
    }
    return r.samples;
}

} // namespace

std::shared_ptr<engine::AudioClip> GameMusic::Make() {
    // Params() leaves sampleRate at its default, so a default Params gives the rendered rate; a
    // rate set there must be used here too.
    return engine::AudioClip::FromFloat(NAME, Samples(), ClipSynth::Params{}.sampleRate);
}

void GameMusic::StartRendering() {
    Rendering& r = TheRendering();
    if (!r.done && !r.task) r.task = std::make_unique<engine::ClipSynthTask>(Params());
}

void GameMusic::RenderFor(double seconds) {
    if (auto& task = TheRendering().task) task->RenderFor(seconds);
}

// Finished samples stay; after a dropped task, Make renders from the beginning.
void GameMusic::StopRendering() { TheRendering().task.reset(); }
