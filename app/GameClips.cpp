/*
 * Turns a sound name into a recipe of synthesis layers and, for the whole list of names, into
 * finished clips. Small helpers fill one layer each, and Make joins the layers with a name, a
 * noise seed and the shared peak level. Build compares the name against a chain of cases and
 * returns the first match; Params hands that recipe out as it is, while MakeAll walks Names() and
 * passes each recipe to ClipSynth::Make. The name list and the chain are kept by hand, so a sound
 * has to be entered in both.
 */
#include "app/GameClips.h"
#include <stdexcept>

using engine::AudioClip;
using engine::ClipSynth;

namespace {

using Wave = ClipSynth::Wave;
using Filter = ClipSynth::Filter;
using Layer = ClipSynth::Layer;
using Envelope = ClipSynth::Envelope;

// The base of the other layer helpers: it sets wave, pitch, envelope, gain and delay, and leaves
// the filter, sweep, FM and partial fields at what a new Layer holds. Callers add those
// afterwards, so a default changed in Layer reaches the sounds here that do not set that field.
Layer Tone(Wave wave, float freq, Envelope env, float gain = 1.0f, float delay = 0.0f) {
    Layer l;
    l.wave = wave;
    l.frequency = freq;
    l.envelope = env;
    l.gain = gain;
    l.delay = delay;
    return l;
}

// A sine whose pitch moves from one frequency to another. The sweep time is separate from the
// envelope, so the glide can end before the sound does: the knock in Pok slides from 1150 to 620
// Hz in 0.025 while its envelope runs on to 0.075.
Layer Sweep(float from, float to, float time, Envelope env, float gain = 1.0f, float delay = 0.0f) {
    Layer l = Tone(Wave::Sine, from, env, gain, delay);
    l.frequencyEnd = to;
    l.sweepTime = time;
    return l;
}

// Filtered noise, with the cutoff given as a start and an end value. Mind the argument order:
// cutoffEnd and q are plain floats side by side, so swapping them still compiles.
Layer NoiseBand(Filter filter, float cutoff, float cutoffEnd, float q, Envelope env, float gain = 1.0f,
                float delay = 0.0f) {
    // The frequency is 0 because noise has no pitch of its own; the filter set below gives the
    // layer its colour.
    Layer l = Tone(Wave::Noise, 0.0f, env, gain, delay);
    l.filter = filter;
    l.cutoff = cutoff;
    l.cutoffEnd = cutoffEnd;
    l.q = q;
    return l;
}

// A sine layer with a list of partials, whose first value is a multiple of freq: 2.76 on 640 Hz
// lies at about 1766 Hz. The list is taken by value so that it can be moved into the layer.
Layer Partials(float freq, std::vector<ClipSynth::Partial> partials, Envelope env, float gain = 1.0f,
               float delay = 0.0f) {
    Layer l = Tone(Wave::Sine, freq, env, gain, delay);
    l.partials = std::move(partials);
    return l;
}

// A brass-like note: FM with a brightness that settles, softened by a low-pass.
Layer Brass(float freq, float delay, float hold, float gain) {
    // Only the hold differs between the notes of a phrase; the other envelope values are fixed, so
    // short and long notes share the same attack and release.
    Layer l = Tone(Wave::Sine, freq, Envelope{0.025f, 0.06f, 0.75f, hold, 0.18f}, gain, delay);
    l.fmRatio = 1.0f;
    l.fmIndex = 3.2f;
    l.fmIndexEnd = 1.4f;
    l.filter = Filter::LowPass;
    l.cutoff = 4200.0f;
    return l;
}

// The last step of each recipe. The seed is a fixed number, different for each sound below, so a
// recipe is the same on each call and a new sound should take an unused one.
ClipSynth::Params Make(std::string name, std::vector<Layer> layers, std::uint32_t seed) {
    ClipSynth::Params p;
    p.name = std::move(name);
    p.layers = std::move(layers);
    p.seed = seed;
    // One peak for all clips is what the mix relies on: -8 dBFS is about 0.40 of full scale, so
    // two clips together reach about 0.80 and leave about 0.20 for the music. Layer gains
    // therefore set the balance inside a clip, not its loudness against other clips.
    p.peakDb = GameClips::PEAK_DB;
    return p;
}

// Matches the name exactly, including case, and builds the recipe anew on each call; nothing is
// cached.
ClipSynth::Params Build(std::string_view name) {
    // The three sounds of every throw are told apart by ear: the knife that
    // appears rings high and long, the swing swells and fades in the middle
    // of the range, the splash thumps low and is over at once.
    if (name == "KnifeSwing") // a whoosh: a band of air swelling and falling as it sweeps up
        return Make("KnifeSwing",
                    {
                        NoiseBand(Filter::BandPass, 280.0f, 1300.0f, 2.2f, {0.1f, 0.17f}),
                        NoiseBand(Filter::BandPass, 600.0f, 2200.0f, 3.0f, {0.11f, 0.14f}, 0.35f, 0.02f),
                    },
                    11);
    // The partials start 0.03 late, so the noise of the draw is heard first. The two lowest, at 1
    // and 1.004 times 2480 Hz, lie about 10 Hz apart and beat against each other.
    if (name == "KnifeSlicingFinish") // "shing": a short draw along the blade, then the steel rings on
        return Make("KnifeSlicingFinish",
                    {
                        NoiseBand(Filter::BandPass, 3000.0f, 9000.0f, 3.0f, {0.01f, 0.06f}, 0.35f),
                        Partials(2480.0f,
                                 {{1.0f, 0.8f, 4.0f},
                                  {1.004f, 0.5f, 4.0f},
                                  {1.52f, 0.55f, 5.5f},
                                  {2.07f, 0.4f, 7.0f},
                                  {2.71f, 0.25f, 9.0f}},
                                 {0.003f, 0.62f}, 0.8f, 0.03f),
                    },
                    12);
    // The partial list has no entry at 1.0 because the sweep already settles on the base pitch of
    // 620 Hz; the partials add only the modes above it, at about 1680 and 2561 Hz.
    if (name == "Pok") // a short hollow wooden knock
        return Make("Pok",
                    {
                        Sweep(1150.0f, 620.0f, 0.025f, {0.001f, 0.075f}),
                        Partials(620.0f, {{2.71f, 0.4f, 60.0f}, {4.13f, 0.2f, 80.0f}}, {0.001f, 0.06f}, 0.5f),
                        NoiseBand(Filter::BandPass, 2200.0f, 0.0f, 1.5f, {0.0005f, 0.014f}, 0.5f),
                    },
                    13);
    // The beating comes from the pair at 1.0 and 1.009: 640 and about 645.8 Hz, nearly six beats a
    // second. The ratios are not whole numbers, which keeps the sound from being heard as a
    // musical note.
    if (name == "HitMetal") // struck plate: inharmonic modes, bright strike, slight beating
        return Make("HitMetal",
                    {
                        Partials(640.0f,
                                 {{1.0f, 0.6f, 3.0f},
                                  {1.009f, 0.3f, 3.0f},
                                  {2.76f, 1.0f, 4.0f},
                                  {3.92f, 0.6f, 5.0f},
                                  {5.40f, 0.8f, 6.0f},
                                  {8.93f, 0.5f, 8.0f},
                                  {13.34f, 0.3f, 10.0f}},
                                 {0.001f, 0.85f}),
                        NoiseBand(Filter::HighPass, 3000.0f, 0.0f, 0.707f, {0.0005f, 0.03f}, 0.6f),
                    },
                    14);
    // The bubbles are the two quiet rising sweeps, delayed by 0.06 and 0.12 so that they follow
    // the thump.
    if (name == "SplashShort") // a wet splat: a low thump in a burst of dull noise, then two bubbles
        return Make("SplashShort",
                    {
                        Sweep(210.0f, 60.0f, 0.06f, {0.002f, 0.13f}),
                        NoiseBand(Filter::LowPass, 1800.0f, 280.0f, 1.4f, {0.002f, 0.16f}, 0.8f),
                        Sweep(320.0f, 900.0f, 0.025f, {0.001f, 0.03f}, 0.3f, 0.06f),
                        Sweep(380.0f, 1100.0f, 0.025f, {0.001f, 0.03f}, 0.25f, 0.12f),
                    },
                    15);
    if (name == "ToolBaloon") // a balloon bursting: sharp crack, rush of air, thump
        return Make("ToolBaloon",
                    {
                        NoiseBand(Filter::HighPass, 400.0f, 0.0f, 0.707f, {0.0005f, 0.06f}),
                        NoiseBand(Filter::LowPass, 1500.0f, 300.0f, 0.8f, {0.001f, 0.15f}, 0.7f),
                        Sweep(150.0f, 60.0f, 0.1f, {0.001f, 0.1f}, 0.6f),
                    },
                    16);
    // The second note enters at 0.08, and its pitch is about 1.335 times the first, a musical
    // fourth up.
    if (name == "Coin") // two-note chime, B5 then a ringing E6
        return Make(
            "Coin",
            {
                Partials(987.8f, {{1.0f, 1.0f}, {2.0f, 0.3f}, {3.0f, 0.15f}}, {0.002f, 0.0f, 1.0f, 0.07f, 0.02f}),
                Partials(1318.5f, {{1.0f, 1.0f}, {2.0f, 0.3f, 4.0f}, {3.0f, 0.15f, 6.0f}}, {0.002f, 0.42f}, 1.0f,
                         0.08f),
            },
            17);
    if (name == "Pop") // a quick rising bubble pop
        return Make("Pop",
                    {
                        Sweep(500.0f, 1600.0f, 0.05f, {0.001f, 0.1f}),
                        NoiseBand(Filter::BandPass, 3000.0f, 0.0f, 1.0f, {0.0005f, 0.01f}, 0.2f),
                    },
                    18);
    // The notes start 0.09 apart and the last one is held longer. The two quiet sines double the
    // first and last notes an octave below: 523.25 Hz under 1046.5 and 1046.5 Hz under 2093.
    if (name == "Toure") // cheerful rising arpeggio C6 E6 G6 C7
        return Make("Toure",
                    {
                        Tone(Wave::Triangle, 1046.5f, {0.003f, 0.14f}, 1.0f, 0.0f),
                        Tone(Wave::Triangle, 1318.5f, {0.003f, 0.14f}, 1.0f, 0.09f),
                        Tone(Wave::Triangle, 1568.0f, {0.003f, 0.14f}, 1.0f, 0.18f),
                        Tone(Wave::Triangle, 2093.0f, {0.003f, 0.4f}, 1.0f, 0.27f),
                        Tone(Wave::Sine, 523.25f, {0.003f, 0.14f}, 0.3f, 0.0f),
                        Tone(Wave::Sine, 1046.5f, {0.003f, 0.4f}, 0.3f, 0.27f),
                    },
                    19);
    // Partials takes no sweep arguments, so the layer is made in a lambda that sets the glide from
    // 130 to 98 Hz before it goes into the list.
    if (name == "Doong") // a low tone sagging in pitch: the failure
        return Make("Doong",
                    {
                        [] {
                            Layer l = Partials(130.0f, {{1.0f, 1.0f, 1.5f}, {2.0f, 0.35f, 2.5f}, {3.0f, 0.12f, 3.5f}},
                                               {0.012f, 1.1f});
                            l.frequencyEnd = 98.0f;
                            l.sweepTime = 0.8f;
                            return l;
                        }(),
                    },
                    20);
    // Two short G4 notes at 0 and 0.15, then C5, E5 and G5 together at 0.3. The upper two chord
    // notes are quieter, so the C leads.
    if (name == "Panpare") // fanfare: pa-pa-paaan on brass, ending on a C major chord
        return Make("Panpare",
                    {
                        Brass(392.0f, 0.0f, 0.03f, 0.8f),
                        Brass(392.0f, 0.15f, 0.03f, 0.8f),
                        Brass(523.25f, 0.3f, 0.85f, 0.8f),
                        Brass(659.25f, 0.3f, 0.85f, 0.6f),
                        Brass(783.99f, 0.3f, 0.85f, 0.6f),
                    },
                    21);
    if (name == "Count") // a clean electronic countdown beep
        return Make("Count",
                    {
                        [] {
                            // The low-pass takes the edge off the square wave's upper harmonics:
                            // of 880 Hz, the third at 2640 already lies above the 2500 cutoff.
                            Layer l = Tone(Wave::Square, 880.0f, {0.003f, 0.02f, 0.8f, 0.12f, 0.04f}, 1.0f);
                            l.filter = Filter::LowPass;
                            l.cutoff = 2500.0f;
                            return l;
                        }(),
                    },
                    22);
    // An unknown name is an error, not silence. The view is copied into a string because the
    // message is joined with string operators.
    throw std::out_of_range("[GameClips] There is no clip named '" + std::string(name) + "'.");
}

} // namespace

// The list is built on the first call and lives until the program ends, so the returned reference
// can be kept.
const std::vector<std::string>& GameClips::Names() {
    static const std::vector<std::string> names = {"KnifeSlicingFinish",
                                                   "KnifeSwing",
                                                   "Pok",
                                                   "HitMetal",
                                                   "SplashShort",
                                                   "ToolBaloon",
                                                   "Coin",
                                                   "Pop",
                                                   "Toure",
                                                   "Doong",
                                                   "Panpare",
                                                   "Count"};
    return names;
}

ClipSynth::Params GameClips::Params(std::string_view name) { return Build(name); }

// Clip i belongs to Names()[i]. A listed name without a case in Build throws out of the loop, so
// the caller gets no partly filled table.
std::vector<std::shared_ptr<AudioClip>> GameClips::MakeAll() {
    std::vector<std::shared_ptr<AudioClip>> clips;
    clips.reserve(Names().size());
    for (const std::string& name : Names()) clips.push_back(ClipSynth::Make(Build(name)));
    return clips;
}
