/*
 * Renders a clip into one buffer sized up front for the layer that ends last. Render walks the
 * layers in order, building one voice at a time and adding its samples until the budget is spent.
 * Once the layers run out, Finish treats the ends and normalises, and TakeSamples gives the buffer
 * away. The position lives in the layer index and the current voice, so a later call resumes where
 * the last one stopped.
 */
#include "engine/audio/ClipSynthJob.h"
#include <algorithm>
#include <cmath>
#include <numbers>

namespace engine {

namespace {

// Longer loops are cut to this, in seconds (ten minutes of music is plenty).
constexpr double MAX_LOOP_SECONDS = 600.0;

float NonNegative(float v) { return std::isfinite(v) ? std::max(v, 0.0f) : 0.0f; }

// Gives the layers of one clip different noise: seed 1 yields 7920 for layer 0 and 112649 for
// layer 1. The unsigned sum may wrap.
std::uint32_t LayerSeed(std::uint32_t seed, std::size_t layer) {
    return seed * 7919u + static_cast<std::uint32_t>(layer) * 104729u + 1u;
}

// Folds everything past `length` samples back onto the start, again and
// again if it runs over several lengths, and sizes the clip to `length`.
void WrapIntoLoop(std::vector<float>& out, std::size_t length) {
    if (length == 0) {
        out.clear();
        return;
    }
    if (out.size() < length) out.resize(length, 0.0f);
    // With length 4 and 10 samples, samples 4 and 8 are both added to sample 0.
    for (std::size_t i = length; i < out.size(); ++i) out[i % length] += out[i];
    out.resize(length);
}

// Raised-cosine fades at both ends; both end samples come out exactly 0.
void FadeEnds(std::vector<float>& out, float fadeInSeconds, float fadeOutSeconds, int rate) {
    const std::size_t n = out.size();
    // Each fade gets at most half the clip, so the two never overlap: a 60-sample clip asked for
    // 96 fades over 30.
    const auto fadeIn = std::min(n / 2, static_cast<std::size_t>(NonNegative(fadeInSeconds) * rate));
    const auto fadeOut = std::min(n / 2, static_cast<std::size_t>(NonNegative(fadeOutSeconds) * rate));
    for (std::size_t i = 0; i < fadeIn; ++i)
        out[i] *= static_cast<float>(0.5 - 0.5 * std::cos(std::numbers::pi * static_cast<double>(i) / fadeIn));
    for (std::size_t i = 0; i < fadeOut; ++i)
        out[n - 1 - i] *= static_cast<float>(0.5 - 0.5 * std::cos(std::numbers::pi * static_cast<double>(i) / fadeOut));
    if (fadeIn == 0) out.front() = 0.0f;
    if (fadeOut == 0) out.back() = 0.0f;
}

void Normalise(std::vector<float>& out, float peakDb) {
    float peak = 0.0f;
    for (float v : out) peak = std::max(peak, std::abs(v));
    if (peak > 0.0f && std::isfinite(peak)) {
        // A peakDb of -1 scales the loudest sample to about 0.891; values above 0 count as 0, so
        // the result stays within full scale.
        const float scale = std::pow(10.0f, std::min(peakDb, 0.0f) / 20.0f) / peak;
        for (float& v : out) v *= scale;
    }
}

} // namespace

ClipSynthJob::ClipSynthJob(ClipSynth::Params params)
    : _params(std::move(params)), _rate(_params.sampleRate > 0 ? _params.sampleRate : 48000) {
    double length = 0.0;
    for (const ClipSynth::Layer& layer : _params.layers)
        length = std::max(length, static_cast<double>(NonNegative(layer.delay)) + layer.envelope.Duration());
    _out.assign(static_cast<std::size_t>(std::ceil(length * _rate)), 0.0f);
    for (const ClipSynth::Layer& layer : _params.layers) {
        const auto start = static_cast<std::size_t>(std::lround(NonNegative(layer.delay) * _rate));
        const auto count = static_cast<std::size_t>(std::ceil(layer.envelope.Duration() * _rate));
        if (start < _out.size()) _work += std::min(count, _out.size() - start);
    }
}

bool ClipSynthJob::Render(std::size_t samples) {
    while (!_finished) {
        if (_layer == _params.layers.size()) {
            Finish();
            break;
        }
        // Tested after the layer check, so a call with no budget can still finish a clip whose
        // layers are all rendered.
        if (samples == 0) break;
        if (!_voice) _voice.emplace(_params.layers[_layer], LayerSeed(_params.seed, _layer), _rate);
        // A layer that starts past the clip's end adds nothing; one running over it stops there.
        const std::size_t at = _voice->start() + _voice->rendered();
        const std::size_t room = at < _out.size() ? _out.size() - at : 0;
        const std::size_t added =
            _voice->AddTo(std::span<float>(_out).subspan(at < _out.size() ? at : 0, std::min(room, samples)));
        _worked += added;
        samples -= std::min(added, samples);
        // For a layer starting past the end both added and room are 0, so it is dropped here
        // instead of looping for ever.
        if (_voice->Done() || added == room) {
            _voice.reset();
            ++_layer;
        }
    }
    return _finished;
}

void ClipSynthJob::Finish() {
    _finished = true;
    // FadeEnds reads the first and last sample, so an empty clip must leave before it.
    if (_out.empty()) return;
    if (_params.loopLength > 0.0f && std::isfinite(_params.loopLength)) {
        const double seconds = std::min(static_cast<double>(_params.loopLength), MAX_LOOP_SECONDS);
        WrapIntoLoop(_out, static_cast<std::size_t>(std::llround(seconds * _rate)));
    } else {
        FadeEnds(_out, _params.fadeIn, _params.fadeOut, _rate);
    }
    Normalise(_out, _params.peakDb);
}

std::vector<float> ClipSynthJob::TakeSamples() {
    std::vector<float> out;
    if (_finished) out.swap(_out);
    return out;
}

} // namespace engine
