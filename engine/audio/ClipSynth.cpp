/*
 * Evaluates a layer's envelope at a given time, and renders whole clips by running a ClipSynthJob
 * to its end in one call.
 */
#include "engine/audio/ClipSynth.h"
#include <algorithm>
#include <cmath>
#include <limits>
#include "engine/audio/ClipSynthJob.h"

namespace engine {

namespace {

float NonNegative(float v) { return std::isfinite(v) ? std::max(v, 0.0f) : 0.0f; }

// Curved fall from 1 to 0 over x in [0, 1]: quick at first, like a decay.
float Fall(float x) {
    const float r = 1.0f - std::clamp(x, 0.0f, 1.0f);
    return r * r;
}

} // namespace

float ClipSynth::Envelope::Duration() const {
    return NonNegative(attack) + NonNegative(decay) + NonNegative(hold) + NonNegative(release);
}

// Each stage's length is taken off t before the next test, so a stage of length 0 is skipped and
// never divided by. With attack 0.005, decay 0.1 and sustain 0, t = 0.055 is halfway down the
// decay and gives 0.5 squared, 0.25. ClipSynthVoice repeats these comparisons, so change both
// together.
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
    ClipSynthJob job(params);
    job.Render(std::numeric_limits<std::size_t>::max());
    return job.TakeSamples();
}

std::shared_ptr<AudioClip> ClipSynth::Make(const Params& params) {
    const std::vector<float> samples = Render(params);
    return AudioClip::FromFloat(params.name, samples, params.sampleRate > 0 ? params.sampleRate : 48000, 1);
}

} // namespace engine
