#include "engine/audio/ClipSynth.h"
#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include "engine/audio/Biquad.h"

namespace engine {

namespace {

constexpr double TWO_PI = 2.0 * std::numbers::pi;
// Filter coefficients follow a gliding cutoff at this step, in samples.
constexpr int FILTER_STEP = 16;
// Longer loops are cut to this, in seconds (ten minutes of music is plenty).
constexpr double MAX_LOOP_SECONDS = 600.0;

float NonNegative(float v) { return std::isfinite(v) ? std::max(v, 0.0f) : 0.0f; }

// Curved fall from 1 to 0 over x in [0, 1]: quick at first, like a decay.
float Fall(float x) {
    const float r = 1.0f - std::clamp(x, 0.0f, 1.0f);
    return r * r;
}

// Band-limited step correction for square and saw edges.
double PolyBlep(double phase, double step) {
    if (phase < step) {
        const double t = phase / step;
        return t + t - t * t - 1.0;
    }
    if (phase > 1.0 - step) {
        const double t = (phase - 1.0) / step;
        return t * t + t + t + 1.0;
    }
    return 0.0;
}

double Glide(double from, double to, double progress) {
    if (from <= 0.0 || to <= 0.0) return from;
    return from * std::pow(to / from, std::clamp(progress, 0.0, 1.0));
}

// A value gliding exponentially from `from` to `to` over `samples` steps, one
// multiplication a step (the same curve as Glide), then holding at `to`.
class ExponentialGlide {
public:
    ExponentialGlide(double from, double to, double samples) : _value(from), _to(to) {
        if (from <= 0.0 || to <= 0.0 || !(samples >= 1.0)) return;
        _factor = std::pow(to / from, 1.0 / samples);
        _steps = static_cast<std::size_t>(std::min(samples, 1e12));
    }
    double Next() {
        const double v = _value;
        if (_done < _steps) _value = ++_done == _steps ? _to : _value * _factor;
        return v;
    }

private:
    double _value, _to, _factor = 1.0;
    std::size_t _steps = 0, _done = 0;
};

// sin(2 pi phase) for a phase in [0, 1), from a table with linear
// interpolation: errors below -120 dB, far under 16-bit sound's own floor.
class SineTable {
public:
    static constexpr std::size_t SIZE = 4096;
    SineTable() {
        for (std::size_t i = 0; i <= SIZE; ++i) _v[i] = std::sin(TWO_PI * static_cast<double>(i) / SIZE);
    }
    double operator()(double phase) const {
        const double x = phase * SIZE;
        const auto i = std::min(static_cast<std::size_t>(x), SIZE - 1);
        const double f = x - static_cast<double>(i);
        return _v[i] + (_v[i + 1] - _v[i]) * f;
    }

private:
    std::array<double, SIZE + 1> _v;
};

const SineTable& Sine() {
    static const SineTable table;
    return table;
}

// Advances a phase in [0, 1) by step.
inline double Advance(double phase, double step) {
    phase += step;
    return phase >= 1.0 ? phase - std::floor(phase) : phase;
}

Biquad::Type ToBiquad(ClipSynth::Filter f) {
    switch (f) {
    case ClipSynth::Filter::HighPass: return Biquad::Type::HighPass;
    case ClipSynth::Filter::BandPass: return Biquad::Type::BandPass;
    default: return Biquad::Type::LowPass;
    }
}

class Noise {
public:
    explicit Noise(std::uint32_t seed) : _state(seed ? seed : 0x9E3779B9u) {}
    float Next() {
        _state ^= _state << 13;
        _state ^= _state >> 17;
        _state ^= _state << 5;
        return static_cast<float>(static_cast<double>(_state) / 2147483648.0 - 1.0);
    }

private:
    std::uint32_t _state;
};

void RenderLayer(const ClipSynth::Layer& layer, std::uint32_t seed, int rate, std::vector<float>& out) {
    const float duration = layer.envelope.Duration();
    const auto start = static_cast<std::size_t>(std::lround(NonNegative(layer.delay) * rate));
    const auto count = static_cast<std::size_t>(std::ceil(duration * rate));
    if (count == 0 || start >= out.size()) return;
    const double sweep = layer.sweepTime > 0.0f ? layer.sweepTime : duration;
    const std::size_t partials = layer.partials.size();
    std::vector<double> partialPhase(partials, 0.0);
    // Each partial's gain decays by the same factor every sample.
    std::vector<double> partialGain(partials), partialFall(partials);
    for (std::size_t k = 0; k < partials; ++k) {
        partialGain[k] = layer.partials[k].gain;
        partialFall[k] = std::exp(-NonNegative(layer.partials[k].decay) / rate);
    }
    ExponentialGlide pitch(layer.frequency, layer.frequencyEnd > 0.0f ? layer.frequencyEnd : layer.frequency,
                           sweep * rate);
    double phase = 0.0;
    double modPhase = 0.0;
    Noise noise(seed);
    Biquad filter;
    const bool filtered = layer.filter != ClipSynth::Filter::None;
    const SineTable& sine = Sine();
    for (std::size_t i = 0; i < count && start + i < out.size(); ++i) {
        const double t = static_cast<double>(i) / rate;
        const double step = std::clamp(pitch.Next() / rate, 0.0, 0.49);
        double v = 0.0;
        if (partials > 0) {
            for (std::size_t k = 0; k < partials; ++k) {
                const ClipSynth::Partial& p = layer.partials[k];
                const double pStep = step * p.ratio;
                if (pStep < 0.5) v += partialGain[k] * sine(partialPhase[k]);
                partialGain[k] *= partialFall[k];
                partialPhase[k] = Advance(partialPhase[k], pStep);
            }
        } else if (layer.fmRatio > 0.0f) {
            const double index = layer.fmIndexEnd >= 0.0f
                ? layer.fmIndex + (layer.fmIndexEnd - layer.fmIndex) * std::min(t / duration, 1.0)
                : layer.fmIndex;
            const double turns = phase + index * sine(modPhase) / TWO_PI;
            v = sine(turns - std::floor(turns));
            modPhase = Advance(modPhase, step * layer.fmRatio);
        } else {
            switch (layer.wave) {
            case ClipSynth::Wave::Sine: v = sine(phase); break;
            case ClipSynth::Wave::Square:
                v = (phase < 0.5 ? 1.0 : -1.0) + PolyBlep(phase, step) -
                    PolyBlep(phase < 0.5 ? phase + 0.5 : phase - 0.5, step);
                break;
            case ClipSynth::Wave::Triangle: v = 4.0 * std::abs(phase - 0.5) - 1.0; break;
            case ClipSynth::Wave::Saw: v = 2.0 * phase - 1.0 - PolyBlep(phase, step); break;
            case ClipSynth::Wave::Noise: v = noise.Next(); break;
            }
        }
        phase = Advance(phase, step);
        if (filtered) {
            if (i % FILTER_STEP == 0) {
                const double cutoff =
                    layer.cutoffEnd > 0.0f ? Glide(layer.cutoff, layer.cutoffEnd, t / duration) : layer.cutoff;
                filter.Set(ToBiquad(layer.filter), static_cast<float>(cutoff), layer.q, rate);
            }
            v = filter.Process(static_cast<float>(v));
        }
        out[start + i] += static_cast<float>(v * layer.gain * layer.envelope.At(static_cast<float>(t)));
    }
}

// Folds everything past `length` samples back onto the start, again and
// again if it runs over several lengths, and sizes the clip to `length`.
void WrapIntoLoop(std::vector<float>& out, std::size_t length) {
    if (length == 0) {
        out.clear();
        return;
    }
    if (out.size() < length) out.resize(length, 0.0f);
    for (std::size_t i = length; i < out.size(); ++i) out[i % length] += out[i];
    out.resize(length);
}

void Normalise(std::vector<float>& out, float peakDb) {
    float peak = 0.0f;
    for (float v : out) peak = std::max(peak, std::abs(v));
    if (peak > 0.0f && std::isfinite(peak)) {
        const float scale = std::pow(10.0f, std::min(peakDb, 0.0f) / 20.0f) / peak;
        for (float& v : out) v *= scale;
    }
}

} // namespace

float ClipSynth::Envelope::Duration() const {
    return NonNegative(attack) + NonNegative(decay) + NonNegative(hold) + NonNegative(release);
}

float ClipSynth::Envelope::At(float t) const {
    const float a = NonNegative(attack), d = NonNegative(decay), h = NonNegative(hold), r = NonNegative(release);
    const float s = std::clamp(std::isfinite(sustain) ? sustain : 0.0f, 0.0f, 1.0f);
    if (t < 0.0f) return 0.0f;
    if (t < a) return t / a;
    t -= a;
    if (t < d) return s + (1.0f - s) * Fall(t / d);
    t -= d;
    if (t < h) return s;
    t -= h;
    if (t < r) return s * Fall(t / r);
    return 0.0f;
}

std::vector<float> ClipSynth::Render(const Params& params) {
    const int rate = params.sampleRate > 0 ? params.sampleRate : 48000;
    double length = 0.0;
    for (const Layer& layer : params.layers)
        length = std::max(length, static_cast<double>(NonNegative(layer.delay)) + layer.envelope.Duration());
    std::vector<float> out(static_cast<std::size_t>(std::ceil(length * rate)), 0.0f);
    if (out.empty()) return out;
    for (std::size_t k = 0; k < params.layers.size(); ++k)
        RenderLayer(params.layers[k], params.seed * 7919u + static_cast<std::uint32_t>(k) * 104729u + 1u, rate, out);

    if (params.loopLength > 0.0f && std::isfinite(params.loopLength)) {
        const double seconds = std::min(static_cast<double>(params.loopLength), MAX_LOOP_SECONDS);
        WrapIntoLoop(out, static_cast<std::size_t>(std::llround(seconds * rate)));
        Normalise(out, params.peakDb);
        return out;
    }
    const std::size_t n = out.size();
    const auto fadeIn = std::min(n / 2, static_cast<std::size_t>(NonNegative(params.fadeIn) * rate));
    const auto fadeOut = std::min(n / 2, static_cast<std::size_t>(NonNegative(params.fadeOut) * rate));
    // Both end samples come out exactly 0.
    for (std::size_t i = 0; i < fadeIn; ++i)
        out[i] *= static_cast<float>(0.5 - 0.5 * std::cos(std::numbers::pi * static_cast<double>(i) / fadeIn));
    for (std::size_t i = 0; i < fadeOut; ++i)
        out[n - 1 - i] *= static_cast<float>(0.5 - 0.5 * std::cos(std::numbers::pi * static_cast<double>(i) / fadeOut));
    if (fadeIn == 0) out.front() = 0.0f;
    if (fadeOut == 0) out.back() = 0.0f;

    Normalise(out, params.peakDb);
    return out;
}

std::shared_ptr<AudioClip> ClipSynth::Make(const Params& params) {
    const std::vector<float> samples = Render(params);
    return AudioClip::FromFloat(params.name, samples, params.sampleRate > 0 ? params.sampleRate : 48000, 1);
}

} // namespace engine
