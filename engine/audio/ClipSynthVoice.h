#pragma once
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>
#include "engine/audio/Biquad.h"
#include "engine/audio/ClipSynth.h"

namespace engine {

// One layer of a synthesised clip while it is rendered: its oscillators,
// filter and envelope carry over from one call to the next, so the layer can
// be rendered in pieces of any size and still add up to the same samples.
// Internal to engine/audio; keeps a reference to the layer, which must
// outlive it.
class ClipSynthVoice {
public:
    ClipSynthVoice(const ClipSynth::Layer& layer, std::uint32_t seed, int sampleRate);

    // The clip samples the layer sounds in: [start, start + length).
    std::size_t start() const { return _start; }
    std::size_t length() const { return _length; }
    // Samples of the layer added so far.
    std::size_t rendered() const { return _done; }
    bool Done() const { return _done >= _length; }
    // Adds the layer's next samples into `out`, at most to its end; out[0]
    // is clip sample start() + rendered(). Returns how many were added.
    std::size_t AddTo(std::span<float> out);

private:
    // The envelope walked stage by stage: the sample where each stage ends,
    // found with the same comparisons as Envelope::At, and within a stage its
    // own formula with no test for the stage.
    struct EnvelopeWalk {
        float attack = 0, decay = 0, sustain = 0, hold = 0, release = 0;
        // First sample of decay, hold, release, and the first after it.
        std::size_t ends[4] = {};
    };
    enum class Kind { Partials, Fm, Sine, Square, Triangle, Saw, Noise };
    static constexpr std::size_t BLOCK = 256;
    static constexpr std::size_t GROUP = 4;

    static Kind KindOf(ClipSynth::Wave wave);

    void SetUpEnvelope();
    std::size_t StageOf(std::size_t i) const;
    float TimeOf(std::size_t i) const { return static_cast<float>(static_cast<double>(i) * _secondsPerSample); }
    void FillEnvelope(std::size_t from, std::size_t count, float* env) const;
    // One sine of a layer made of partials. Under a glide it is read from a
    // table at its phase; at a steady pitch it is a phasor turned and shrunk
    // by one complex product a sample (exact where the table interpolates),
    // set afresh from the phase at each block so rounding cannot build up.
    struct PartialState {
        double ratio = 1, phase = 0, gain = 1, fall = 1, blockFall = 1;
        // At a steady pitch: the step, the phasor and its turn per sample.
        double step = 0, re = 0, im = 0, turnRe = 1, turnIm = 0;
    };

    // The oscillators' steps, in turns a sample, for the next samples.
    void FillSteps(std::size_t count, double* steps);
    // The next samples of the wave, filtered; `from` is the layer's sample index.
    void FillWave(std::size_t from, std::size_t count, double* v);
    void FillPartials(std::size_t from, std::size_t count, const double* steps, double* v);
    // Adds a group of at most GROUP partials at a steady pitch.
    static void AddSteady(std::span<PartialState> group, std::size_t count, double* v);
    static void AddGliding(PartialState& p, std::size_t count, const double* steps, double* v);

    const ClipSynth::Layer& _layer;
    Kind _kind;
    int _rate;
    double _secondsPerSample;
    std::size_t _start = 0, _length = 0, _done = 0;
    float _duration = 0;
    EnvelopeWalk _envelope;
    // Hz: constant, or an exponential glide of one multiplication a sample.
    double _frequency = 0, _frequencyEnd = 0, _frequencyFactor = 1;
    std::size_t _glideSteps = 0, _glided = 0;
    double _phase = 0, _modPhase = 0;
    std::uint32_t _noise;
    std::vector<PartialState> _partials;
    // The current block's partials run as phasors.
    bool _steadyBlock = false;
    bool _filtered;
    bool _cutoffGlides;
    Biquad _filter;
};

} // namespace engine
