#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>
#include "engine/audio/AudioClip.h"

namespace engine {

// Makes mono clips from small parameter sets: layers of tones, partials,
// FM or filtered noise, each under its own envelope, summed, faded at both
// ends (no clicks) or wrapped into a seamless loop, and normalised to a
// peak. The same parameters always give
// the same samples: noise comes from a seeded generator of our own.
class ClipSynth {
public:
    enum class Wave { Sine, Square, Triangle, Saw, Noise };
    enum class Filter { None, LowPass, HighPass, BandPass };

    // Amplitude over time, in seconds: rise to 1, fall to the sustain level,
    // hold it, fall to 0. Falls are curved like a natural decay.
    struct Envelope {
        float attack = 0.005f;
        float decay = 0.1f;
        float sustain = 0.0f;
        float hold = 0.0f;
        float release = 0.0f;
        float Duration() const;
        float At(float t) const;
    };

    // A sine at ratio x the layer's frequency (inharmonic ratios allowed),
    // fading on its own at `decay` per second (0 keeps it steady).
    struct Partial {
        float ratio = 1.0f;
        float gain = 1.0f;
        float decay = 0.0f;
    };

    struct Layer {
        Wave wave = Wave::Sine;
        // Hz; with frequencyEnd > 0 the pitch glides there exponentially over
        // sweepTime seconds (0: over the whole envelope).
        float frequency = 440.0f;
        float frequencyEnd = 0.0f;
        float sweepTime = 0.0f;
        // When not empty the layer is these sines instead of `wave`.
        std::vector<Partial> partials;
        // Frequency modulation of a sine carrier: modulator at fmRatio x the
        // frequency, index gliding from fmIndex to fmIndexEnd (< 0: constant).
        float fmRatio = 0.0f;
        float fmIndex = 0.0f;
        float fmIndexEnd = -1.0f;
        // Filter with a cutoff (Hz) that glides to cutoffEnd (> 0) over the envelope.
        Filter filter = Filter::None;
        float cutoff = 1000.0f;
        float cutoffEnd = 0.0f;
        float q = 0.707f;
        Envelope envelope;
        // Seconds from the clip's start to the layer's start.
        float delay = 0.0f;
        float gain = 1.0f;
    };

    struct Params {
        std::string name;
        std::vector<Layer> layers;
        // Peak after normalisation, dB of full scale.
        float peakDb = -1.0f;
        // Raised-cosine fades at the ends, seconds.
        float fadeIn = 0.002f;
        float fadeOut = 0.005f;
        // Above 0: a seamless loop exactly this many seconds long. What
        // sounds past the end (a tail, a late layer) wraps round onto the
        // start, and the end fades are left out, so the last sample runs
        // on into the first.
        float loopLength = 0.0f;
        std::uint32_t seed = 1;
        int sampleRate = 48000;
    };

    // The samples at params.sampleRate; empty when no layer lasts any time.
    static std::vector<float> Render(const Params& params);
    // A Float32 mono clip named params.name.
    static std::shared_ptr<AudioClip> Make(const Params& params);
};

} // namespace engine
