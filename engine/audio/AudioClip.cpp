/*
 * Builds audio clips from float or 16-bit samples and reads either kind back as floats. Both
 * factories check the shape first, then copy the caller's samples into the one vector that matches
 * the clip's format. Samples are interleaved by channel, and Sample uses the format to pick the
 * vector to read.
 */
#include "engine/audio/AudioClip.h"
#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace engine {

namespace {

// The channel check comes first, so the remainder below never divides by zero. An empty clip
// passes, while 5 samples in 2 channels throw.
void CheckShape(std::size_t count, int sampleRate, int channels) {
    if (channels != 1 && channels != 2)
        throw std::invalid_argument("[AudioClip] channels must be 1 or 2, got " + std::to_string(channels));
    if (sampleRate <= 0)
        throw std::invalid_argument("[AudioClip] sample rate must be positive, got " + std::to_string(sampleRate));
    if (count % static_cast<std::size_t>(channels) != 0)
        throw std::invalid_argument("[AudioClip] sample count is not a whole number of frames");
}

} // namespace

AudioClip::AudioClip(Tag, std::string clipName, SampleFormat format, int sampleRate, int channels)
    : _format(format), _sampleRate(sampleRate), _channels(channels) {
    name = std::move(clipName);
}

std::shared_ptr<AudioClip> AudioClip::FromFloat(std::string name, std::span<const float> samples, int sampleRate,
                                                int channels) {
    CheckShape(samples.size(), sampleRate, channels);
    auto clip = std::make_shared<AudioClip>(Tag{}, std::move(name), SampleFormat::Float32, sampleRate, channels);
    clip->_float.resize(samples.size());
    // NaN is replaced before the clamp, which would let it through because its comparisons with
    // the limits are both false.
    std::transform(samples.begin(), samples.end(), clip->_float.begin(),
                   [](float v) { return std::isnan(v) ? 0.0f : std::clamp(v, -1.0f, 1.0f); });
    // Frames count samples per channel: 6 stereo samples make 3 frames.
    clip->_frames = samples.size() / static_cast<std::size_t>(channels);
    return clip;
}

std::shared_ptr<AudioClip> AudioClip::FromInt16(std::string name, std::span<const std::int16_t> samples, int sampleRate,
                                                int channels) {
    CheckShape(samples.size(), sampleRate, channels);
    auto clip = std::make_shared<AudioClip>(Tag{}, std::move(name), SampleFormat::Int16, sampleRate, channels);
    clip->_int16.assign(samples.begin(), samples.end());
    clip->_frames = samples.size() / static_cast<std::size_t>(channels);
    return clip;
}

float AudioClip::Sample(std::size_t frame, int channel) const {
    // Reading outside the clip gives silence, so callers may run past the end.
    if (frame >= _frames || channel < 0 || channel >= _channels) return 0.0f;
    // In a stereo clip, frame 2 of channel 1 is at 2 * 2 + 1 = 5.
    std::size_t i = frame * static_cast<std::size_t>(_channels) + static_cast<std::size_t>(channel);
    if (_format == SampleFormat::Float32) return _float[i];
    // Dividing by 32768 maps -32768 to exactly -1 and 16384 to 0.5; the highest value, 32767,
    // stays just below 1.
    return static_cast<float>(_int16[i]) / 32768.0f;
}

} // namespace engine
