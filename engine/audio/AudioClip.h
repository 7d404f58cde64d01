#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>
#include "engine/core/Object.h"

namespace engine {

// A named, immutable buffer of PCM samples (mono, or interleaved stereo).
// The name is what a sound is looked up by. Clips are shared: every source
// playing one holds it, and each open device uploads it once on first use.
class AudioClip : public Object {
public:
    enum class SampleFormat { Float32, Int16 };

    // Copies the samples. Throws std::invalid_argument when channels is not 1
    // or 2, the rate is not positive, or the count is not a whole number of
    // frames. Float samples are clamped to [-1, 1]; NaN becomes 0.
    static std::shared_ptr<AudioClip> FromFloat(std::string name, std::span<const float> samples, int sampleRate,
                                                int channels = 1);
    static std::shared_ptr<AudioClip> FromInt16(std::string name, std::span<const std::int16_t> samples, int sampleRate,
                                                int channels = 1);

    SampleFormat format() const { return _format; }
    int sampleRate() const { return _sampleRate; }
    int channels() const { return _channels; }
    // Samples per channel.
    std::size_t frameCount() const { return _frames; }
    // Seconds at the clip's own rate and pitch 1.
    double length() const { return static_cast<double>(_frames) / _sampleRate; }
    // Interleaved samples; the span of the other format is empty.
    std::span<const float> floatSamples() const { return _float; }
    std::span<const std::int16_t> int16Samples() const { return _int16; }
    // One sample scaled to [-1, 1]; 0 outside the clip.
    float Sample(std::size_t frame, int channel = 0) const;

private:
    struct Tag {};

public:
    AudioClip(Tag, std::string name, SampleFormat format, int sampleRate, int channels);

private:
    SampleFormat _format;
    int _sampleRate;
    int _channels;
    std::size_t _frames = 0;
    std::vector<float> _float;
    std::vector<std::int16_t> _int16;
};

} // namespace engine
