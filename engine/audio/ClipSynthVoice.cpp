/*
 * Renders one layer and adds it onto a caller's buffer. AddTo cuts each request at BLOCK
 * boundaries counted from the layer's first sample; for each piece FillWave makes the raw,
 * possibly filtered wave and FillEnvelope the matching amplitudes, and their product with the
 * layer's gain is summed in. Pitch, phases, noise, filter and partials carry their state from
 * piece to piece, so samples can only be made in order. The constructor settles the kind of wave,
 * the glide and the sample where each envelope stage ends.
 */
#include "engine/audio/ClipSynthVoice.h"
#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

namespace engine {

namespace {

constexpr double TWO_PI = 2.0 * std::numbers::pi;
// Filter coefficients follow a gliding cutoff at this step, in samples.
constexpr std::size_t FILTER_STEP = 16;
// The highest oscillator step, in turns a sample: just under the Nyquist rate.
constexpr double MAX_STEP = 0.49;

float NonNegative(float v) { return std::isfinite(v) ? std::max(v, 0.0f) : 0.0f; }

// Band-limited step correction for square and saw edges.
double PolyBlep(double phase, double step) {
    // Just after the edge the correction climbs from -1 to 0 within one step: at step 0.1, phase
    // 0.05 gives -0.25. A step of 0 meets neither test, so it is never divided by.
    if (phase < step) {
        const double t = phase / step;
        return t + t - t * t - 1.0;
    }
    // Just before the edge it climbs from 0 towards 1: at step 0.1, phase 0.95 gives 0.25.
    if (phase > 1.0 - step) {
        const double t = (phase - 1.0) / step;
        return t * t + t + t + 1.0;
    }
    return 0.0;
}

// Covers equal ratios in equal times: halfway from 100 to 400 is 200. An end at or below 0 has no
// usable ratio, so the start value is kept.
double Glide(double from, double to, double progress) {
    if (from <= 0.0 || to <= 0.0) return from;
    return from * std::pow(to / from, std::clamp(progress, 0.0, 1.0));
}

// sin(2 pi phase) for a phase in [0, 1), from a table with linear
// interpolation: errors below -120 dB, far under 16-bit sound's own floor.
// Each entry keeps its value and the step to the next one side by side.
class SineTable {
public:
    static constexpr std::size_t SIZE = 4096;
    SineTable() {
        // The one extra value closes the circle, giving the last entry a slope to the start of the
        // next turn.
        std::array<double, SIZE + 1> v;
        for (std::size_t i = 0; i <= SIZE; ++i) v[i] = std::sin(TWO_PI * static_cast<double>(i) / SIZE);
        for (std::size_t i = 0; i < SIZE; ++i) _entries[i] = {v[i], v[i + 1] - v[i]};
    }
    double operator()(double phase) const {
        const double x = phase * SIZE;
        // The mask keeps a phase that is not in [0, 1) inside the table.
        const auto i = static_cast<std::size_t>(x) & (SIZE - 1);
        const Entry& e = _entries[i];
        return e.value + e.slope * (x - static_cast<double>(i));
    }

private:
    struct Entry {
        double value, slope;
    };
    std::array<Entry, SIZE> _entries;
};

const SineTable& Sine() {
    // Built on the first call and shared from then on; C++ runs this initialisation once even if
    // several worker threads arrive together.
    static const SineTable table;
    return table;
}

// Advances a phase in [0, 1) by step.
inline double Advance(double phase, double step) {
    phase += step;
    // Ratios are applied after the step is clamped, so a modulator's or partial's step can exceed
    // 1; floor takes off however many whole turns that makes.
    return phase >= 1.0 ? phase - std::floor(phase) : phase;
}

Biquad::Type ToBiquad(ClipSynth::Filter f) {
    switch (f) {
    case ClipSynth::Filter::HighPass: return Biquad::Type::HighPass;
    case ClipSynth::Filter::BandPass: return Biquad::Type::BandPass;
    default: return Biquad::Type::LowPass;
    }
}

// xorshift32, mapped to [-1, 1).
inline float NextNoise(std::uint32_t& state) {
    // A state of 0 would stay 0 for ever, which is why the constructor replaces a zero seed.
    state ^= state << 13;
    state ^= state >> 17;
    state ^= state << 5;
    return static_cast<float>(static_cast<double>(state) / 2147483648.0 - 1.0);
}

} // namespace

ClipSynthVoice::Kind ClipSynthVoice::KindOf(ClipSynth::Wave wave) {
    switch (wave) {
    case ClipSynth::Wave::Square: return Kind::Square;
    case ClipSynth::Wave::Triangle: return Kind::Triangle;
    case ClipSynth::Wave::Saw: return Kind::Saw;
    case ClipSynth::Wave::Noise: return Kind::Noise;
    default: return Kind::Sine;
    }
}

ClipSynthVoice::ClipSynthVoice(const ClipSynth::Layer& layer, std::uint32_t seed, int sampleRate)
    : _layer(layer),
      _rate(sampleRate),
      _secondsPerSample(1.0 / sampleRate),
      _noise(seed ? seed : 0x9E3779B9u),
      _filtered(layer.filter != ClipSynth::Filter::None),
      _cutoffGlides(layer.cutoffEnd > 0.0f) {
    _duration = layer.envelope.Duration();
    _start = static_cast<std::size_t>(std::lround(NonNegative(layer.delay) * sampleRate));
    _length = static_cast<std::size_t>(std::ceil(_duration * sampleRate));
    // One source wins when a layer sets several: partials come before FM, and FM before the plain
    // wave.
    if (!layer.partials.empty())
        _kind = Kind::Partials;
    else if (layer.fmRatio > 0.0f)
        _kind = Kind::Fm;
    else
        _kind = KindOf(layer.wave);

    // The pitch glides exponentially over the sweep, one multiplication a sample, then holds.
    const double sweep = (layer.sweepTime > 0.0f ? layer.sweepTime : _duration) * static_cast<double>(sampleRate);
    const double from = layer.frequency;
    const double to = layer.frequencyEnd > 0.0f ? layer.frequencyEnd : layer.frequency;
    _frequency = from;
    _frequencyEnd = to;
    if (from > 0.0 && to > 0.0 && to != from && sweep >= 1.0) {
        // From 440 to 880 Hz over 48000 samples each sample is 2^(1/48000) times the last, so the
        // octave is complete after 48000 steps.
        _frequencyFactor = std::pow(to / from, 1.0 / sweep);
        // The cap keeps a huge sweep within what the integer conversion can hold.
        _glideSteps = static_cast<std::size_t>(std::min(sweep, 1e12));
    }

    const std::size_t partials = layer.partials.size();
    _partials.resize(partials);
    for (std::size_t k = 0; k < partials; ++k) {
        PartialState& p = _partials[k];
        p.ratio = layer.partials[k].ratio;
        p.gain = layer.partials[k].gain;
        // The decay is per second, the fall per sample: a decay of 3 leaves e^-3, about 0.05, of
        // the gain after one second.
        p.fall = std::exp(-NonNegative(layer.partials[k].decay) / sampleRate);
        p.blockFall = std::pow(p.fall, static_cast<double>(BLOCK));
    }
    // A fixed cutoff is set once, here; a gliding one is set by FillWave, starting with sample 0.
    if (_filtered && !_cutoffGlides) _filter.Set(ToBiquad(layer.filter), layer.cutoff, layer.q, sampleRate);
    SetUpEnvelope();
}

void ClipSynthVoice::SetUpEnvelope() {
    const ClipSynth::Envelope& e = _layer.envelope;
    _envelope.attack = NonNegative(e.attack);
    _envelope.decay = NonNegative(e.decay);
    _envelope.hold = NonNegative(e.hold);
    _envelope.release = NonNegative(e.release);
    _envelope.sustain = std::clamp(std::isfinite(e.sustain) ? e.sustain : 0.0f, 0.0f, 1.0f);
    // Start from where the stage ends in exact arithmetic, then move to the
    // sample where Envelope::At's own comparisons change stage.
    double seconds = 0.0;
    // In the order of the stage numbers StageOf returns.
    const float lengths[4] = {_envelope.attack, _envelope.decay, _envelope.hold, _envelope.release};
    std::size_t from = 0;
    for (std::size_t k = 0; k < 4; ++k) {
        seconds += lengths[k];
        // No stage ends before the previous one or past the layer, so the ranges join without gaps
        // and an empty stage has no samples.
        auto end = std::clamp(static_cast<std::size_t>(std::ceil(seconds * _rate)), from, _length);
        while (end > from && StageOf(end - 1) > k) --end;
        while (end < _length && StageOf(end) <= k) ++end;
        _envelope.ends[k] = from = end;
    }
}

// Subtracts in the same order and in float as Envelope::At does; a summed start time could round
// differently and move a stage change by a sample. A result of 4 means past the release.
std::size_t ClipSynthVoice::StageOf(std::size_t i) const {
    float t = TimeOf(i);
    if (t < _envelope.attack) return 0;
    t -= _envelope.attack;
    if (t < _envelope.decay) return 1;
    t -= _envelope.decay;
    if (t < _envelope.hold) return 2;
    t -= _envelope.hold;
    if (t < _envelope.release) return 3;
    return 4;
}

// Each loop goes on from where the one before stopped, up to its stage's end or the piece's, so no
// sample has to look up its stage. A stage of length 0 has an empty range, which also keeps it
// from being divided by.
void ClipSynthVoice::FillEnvelope(std::size_t from, std::size_t count, float* env) const {
    const EnvelopeWalk& e = _envelope;
    const float s = e.sustain;
    std::size_t i = from;
    const std::size_t to = from + count;
    // Attack: a straight rise to 1.
    for (; i < std::min(to, e.ends[0]); ++i) *env++ = TimeOf(i) / e.attack;
    // Decay: a curved fall to the sustain level.
    for (; i < std::min(to, e.ends[1]); ++i) {
        const float r = 1.0f - (TimeOf(i) - e.attack) / e.decay;
        *env++ = s + (1.0f - s) * (r * r);
    }
    for (; i < std::min(to, e.ends[2]); ++i) *env++ = s;
    // Release: a curved fall to 0.
    for (; i < std::min(to, e.ends[3]); ++i) {
        const float r = 1.0f - (((TimeOf(i) - e.attack) - e.decay) - e.hold) / e.release;
        *env++ = s * (r * r);
    }
    for (; i < to; ++i) *env++ = 0.0f;
}

void ClipSynthVoice::FillSteps(std::size_t count, double* steps) {
    // The glide's last step lands exactly on its end; past it the pitch holds.
    std::size_t k = 0;
    for (; k < count && _glided < _glideSteps; ++k) {
        // In turns a sample: 480 Hz at a rate of 48000 is 0.01. Only the step is clamped, not the
        // frequency, so a glide that starts too high still comes down on time.
        steps[k] = std::clamp(_frequency / _rate, 0.0, MAX_STEP);
        _frequency = ++_glided == _glideSteps ? _frequencyEnd : _frequency * _frequencyFactor;
    }
    const double held = std::clamp(_frequency / _rate, 0.0, MAX_STEP);
    for (; k < count; ++k) steps[k] = held;
}

void ClipSynthVoice::FillPartials(std::size_t from, std::size_t count, const double* steps, double* v) {
    std::fill(v, v + count, 0.0);
    // Blocks are counted from the layer's first sample, so however the
    // samples are asked for, each block takes the same path from the same state.
    if (from % BLOCK == 0) {
        // With the glide over before the block starts, every step in it is equal and steps[0] can
        // stand for them all.
        const bool steady = from >= _glideSteps;
        for (PartialState& p : _partials) {
            // AddSteady moves only the phasors, so the phase and gain of the block just finished
            // are caught up here, before either path reads them.
            if (_steadyBlock) {
                p.phase += p.step * static_cast<double>(BLOCK);
                p.phase -= std::floor(p.phase);
                p.gain *= p.blockFall;
            }
            if (steady) {
                p.step = steps[0] * p.ratio;
                // The phasor's length is the gain and its angle the phase; multiplying by the turn
                // applies one sample's rotation and decay. Rebuilding it at each block keeps the
                // rounding of those products from running on through the layer.
                p.re = p.gain * std::cos(TWO_PI * p.phase);
                p.im = p.gain * std::sin(TWO_PI * p.phase);
                p.turnRe = p.fall * std::cos(TWO_PI * p.step);
                p.turnIm = p.fall * std::sin(TWO_PI * p.step);
            }
        }
        // Remembered between calls, because a piece that starts inside a block must take the path
        // chosen at its start.
        _steadyBlock = steady;
    }
    if (_steadyBlock)
        for (std::size_t at = 0; at < _partials.size(); at += GROUP)
            AddSteady(std::span(_partials).subspan(at, std::min(GROUP, _partials.size() - at)), count, v);
    else
        for (PartialState& p : _partials) AddGliding(p, count, steps, v);
}

void ClipSynthVoice::FillWave(std::size_t from, std::size_t count, double* v) {
    // Holds one block, so count must not exceed BLOCK; AddTo sees to that.
    double steps[BLOCK];
    FillSteps(count, steps);
    const SineTable& sine = Sine();
    switch (_kind) {
    case Kind::Partials: FillPartials(from, count, steps, v); break;
    case Kind::Fm: {
        const double indexFrom = _layer.fmIndex;
        const double indexSpan = _layer.fmIndexEnd >= 0.0f ? _layer.fmIndexEnd - _layer.fmIndex : 0.0;
        for (std::size_t k = 0; k < count; ++k) {
            const double t = static_cast<double>(from + k) / _rate;
            // A layer with no duration has no samples either, so this never divides by 0.
            const double index = indexFrom + indexSpan * std::min(t / _duration, 1.0);
            // The index is in radians and the phase in turns, hence the division: an index of 2
            // swings the phase by up to 0.318 turns either way. The sum may be negative, and floor
            // brings it back into the table's range.
            const double turns = _phase + index * sine(_modPhase) / TWO_PI;
            v[k] = sine(turns - std::floor(turns));
            _modPhase = Advance(_modPhase, steps[k] * _layer.fmRatio);
            _phase = Advance(_phase, steps[k]);
        }
        break;
    }
    case Kind::Sine:
        for (std::size_t k = 0; k < count; ++k) {
            v[k] = sine(_phase);
            _phase = Advance(_phase, steps[k]);
        }
        break;
    case Kind::Square:
        for (std::size_t k = 0; k < count; ++k) {
            const double p = _phase, step = steps[k];
            // There are two edges a turn, up at phase 0 and down at 0.5. The second correction is
            // the first one moved by half a turn and subtracted. At phase 0 the value is 1 - 1 =
            // 0, the middle of the jump.
            v[k] = (p < 0.5 ? 1.0 : -1.0) + PolyBlep(p, step) - PolyBlep(p < 0.5 ? p + 0.5 : p - 0.5, step);
            _phase = Advance(p, step);
        }
        break;
    case Kind::Triangle:
        for (std::size_t k = 0; k < count; ++k) {
            // Falls from 1 at phase 0 to -1 at 0.5 and climbs back; the value never jumps, so
            // there is no edge to correct.
            v[k] = 4.0 * std::abs(_phase - 0.5) - 1.0;
            _phase = Advance(_phase, steps[k]);
        }
        break;
    case Kind::Saw:
        for (std::size_t k = 0; k < count; ++k) {
            // The jump at the wrap goes down, from 1 to -1, so the correction is subtracted.
            v[k] = 2.0 * _phase - 1.0 - PolyBlep(_phase, steps[k]);
            _phase = Advance(_phase, steps[k]);
        }
        break;
    case Kind::Noise:
        // One number is drawn for each sample, so the sequence does not depend on how the work is
        // cut.
        for (std::size_t k = 0; k < count; ++k) v[k] = NextNoise(_noise);
        break;
    }
    if (!_filtered) return;
    for (std::size_t k = 0; k < count; ++k) {
        const std::size_t i = from + k;
        // Counted from the layer's start, so the updates fall on the same samples in any cutting.
        if (_cutoffGlides && i % FILTER_STEP == 0) {
            const double t = static_cast<double>(i) / _rate;
            const double cutoff = Glide(_layer.cutoff, _layer.cutoffEnd, t / _duration);
            _filter.Set(ToBiquad(_layer.filter), static_cast<float>(cutoff), _layer.q, _rate);
        }
        v[k] = _filter.Process(static_cast<float>(v[k]));
    }
}

void ClipSynthVoice::AddSteady(std::span<PartialState> group, std::size_t count, double* v) {
    // The group's phasors turn side by side, so their products overlap
    // instead of each waiting on its own last one. A partial above the
    // Nyquist rate, or a lane the group does not use, stays at 0 and adds nothing.
    double re[GROUP] = {}, im[GROUP] = {}, turnRe[GROUP] = {}, turnIm[GROUP] = {};
    for (std::size_t j = 0; j < group.size(); ++j)
        if (group[j].step < 0.5) {
            re[j] = group[j].re;
            im[j] = group[j].im;
            turnRe[j] = group[j].turnRe;
            turnIm[j] = group[j].turnIm;
        }
    for (std::size_t k = 0; k < count; ++k) {
        double sum = 0.0;
        for (std::size_t j = 0; j < GROUP; ++j) {
            sum += im[j];
            // Kept aside because the next line still needs the old re.
            const double nextRe = re[j] * turnRe[j] - im[j] * turnIm[j];
            im[j] = re[j] * turnIm[j] + im[j] * turnRe[j];
            re[j] = nextRe;
        }
        v[k] += sum;
    }
    // Written back for a block that is cut and continued later. A silenced partial stores 0 here,
    // but its phase and gain are untouched, and the next block rebuilds the phasor from them.
    for (std::size_t j = 0; j < group.size(); ++j) {
        group[j].re = re[j];
        group[j].im = im[j];
    }
}

void ClipSynthVoice::AddGliding(PartialState& p, std::size_t count, const double* steps, double* v) {
    const SineTable& sine = Sine();
    double phase = p.phase, gain = p.gain;
    for (std::size_t k = 0; k < count; ++k) {
        const double step = steps[k] * p.ratio;
        // Above the Nyquist rate a partial stays silent but keeps its phase and decay.
        if (step < 0.5) v[k] += gain * sine(phase);
        gain *= p.fall;
        phase = Advance(phase, step);
    }
    // Phase and gain are up to date after each piece, so a gliding block leaves nothing to catch
    // up.
    p.phase = phase;
    p.gain = gain;
}

std::size_t ClipSynthVoice::AddTo(std::span<float> out) {
    const std::size_t total = std::min(out.size(), _length - _done);
    double v[BLOCK];
    float env[BLOCK];
    const double gain = _layer.gain;
    for (std::size_t at = 0; at < total;) {
        // If the last call stopped 10 samples into a block, this piece takes at most BLOCK - 10,
        // so the next one starts on a boundary, where FillPartials refreshes its state.
        const std::size_t n = std::min(BLOCK - _done % BLOCK, total - at);
        FillWave(_done, n, v);
        FillEnvelope(_done, n, env);
        for (std::size_t k = 0; k < n; ++k) out[at + k] += static_cast<float>(v[k] * gain * env[k]);
        at += n;
        _done += n;
    }
    return total;
}

} // namespace engine
