/*
 * Tools for judging rendered audio by numbers: a sine clip maker, level and frequency
 * measurements, and a capture that gathers what a device renders. A test attaches the capture,
 * renders, cuts out the left channel of a stretch of frames and passes it to a measurement. Both
 * frequency measurements work on the spectrum computed here.
 */
#pragma once
#include <algorithm>
#include <cmath>
#include <complex>
#include <cstddef>
#include <numbers>
#include <span>
#include <vector>
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioDevice.h"

namespace audiotest {

// A sine of amplitude A over whole periods gives A / sqrt(2), so 0.5 measures about 0.354. An
// empty stretch counts as silence, which avoids dividing by zero.
inline double Rms(std::span<const float> s) {
    if (s.empty()) return 0.0;
    double sum = 0.0;
    for (float v : s) sum += static_cast<double>(v) * v;
    return std::sqrt(sum / static_cast<double>(s.size()));
}

inline float Peak(std::span<const float> s) {
    float p = 0.0f;
    for (float v : s) p = std::max(p, std::abs(v));
    return p;
}

// A sine clip at full scale times `amplitude`.
inline std::shared_ptr<engine::AudioClip> SineClip(double seconds, double freq = 440.0, float amplitude = 0.5f,
                                                   int rate = 48000) {
    // The length is cut down to whole samples; 0.5 s at 48 kHz gives 24000.
    std::vector<float> s(static_cast<std::size_t>(seconds * rate));
    for (std::size_t i = 0; i < s.size(); ++i)
        s[i] = amplitude * static_cast<float>(std::sin(2.0 * std::numbers::pi * freq * static_cast<double>(i) / rate));
    return engine::AudioClip::FromFloat("Sine", s, rate);
}

// Magnitude spectrum of a Hann-windowed stretch (zero-padded to a power of two).
inline std::vector<double> Spectrum(std::span<const float> s, std::size_t& size) {
    // `size` is handed back because callers need it to turn a bin into a frequency. 9600 samples
    // are padded to 16384.
    size = 1;
    while (size < s.size()) size <<= 1;
    std::vector<std::complex<double>> a(size);
    for (std::size_t i = 0; i < s.size(); ++i) {
        // The window fades in from 0 and out again, so the cut edges of the stretch smear less
        // energy into other bins.
        const double w =
            0.5 - 0.5 * std::cos(2.0 * std::numbers::pi * static_cast<double>(i) / static_cast<double>(s.size()));
        a[i] = s[i] * w;
    }
    // Puts the samples into bit-reversed order, which the in-place passes below need. With size 8,
    // index 1 swaps with 4 and 3 with 6; `i < j` makes each pair swap once rather than back again.
    for (std::size_t i = 1, j = 0; i < size; ++i) {
        std::size_t bit = size >> 1;
        for (; j & bit; bit >>= 1) j ^= bit;
        j ^= bit;
        if (i < j) std::swap(a[i], a[j]);
    }
    // Each pass joins neighbouring transforms of length len / 2 into one of length len, with `w`
    // stepping around the unit circle by `wl`.
    for (std::size_t len = 2; len <= size; len <<= 1) {
        const std::complex<double> wl = std::polar(1.0, -2.0 * std::numbers::pi / static_cast<double>(len));
        for (std::size_t i = 0; i < size; i += len) {
            std::complex<double> w(1.0);
            for (std::size_t k = 0; k < len / 2; ++k) {
                const auto u = a[i + k], v = a[i + k + len / 2] * w;
                a[i + k] = u + v;
                a[i + k + len / 2] = u - v;
                w *= wl;
            }
        }
    }
    // For real input the upper half mirrors the lower, so only the lower half is returned. The
    // magnitudes aren't scaled by length.
    std::vector<double> mag(size / 2);
    for (std::size_t k = 0; k < size / 2; ++k) mag[k] = std::abs(a[k]);
    return mag;
}

// Power-weighted mean frequency, Hz.
inline double SpectralCentroid(std::span<const float> s, int rate) {
    std::size_t size = 0;
    const std::vector<double> mag = Spectrum(s, size);
    double num = 0.0, den = 0.0;
    // Bin 0, the constant offset, is left out. Silence leaves `den` at 0 and gives 0 Hz.
    for (std::size_t k = 1; k < mag.size(); ++k) {
        const double f = static_cast<double>(k) * rate / static_cast<double>(size);
        num += f * mag[k] * mag[k];
        den += mag[k] * mag[k];
    }
    return den > 0.0 ? num / den : 0.0;
}

// Frequency of the strongest bin, Hz.
inline double DominantFrequency(std::span<const float> s, int rate) {
    std::size_t size = 0;
    const std::vector<double> mag = Spectrum(s, size);
    // The search skips bin 0, so the stretch needs at least three samples for a bin to be there.
    // The answer is a bin's frequency: with 9600 samples at 48 kHz bins lie 2.93 Hz apart, and 440
    // Hz reads as about 439.5.
    const auto it = std::max_element(mag.begin() + 1, mag.end());
    return static_cast<double>(it - mag.begin()) * rate / static_cast<double>(size);
}

// Collects everything a loopback device renders, left channel and both.
struct Capture {
    std::vector<float> interleaved;
    void Attach(engine::AudioDevice& device) {
        // Room for 8 s of stereo at 48 kHz, so shorter captures don't reallocate while rendering.
        interleaved.reserve(48000 * 2 * 8);
        // The observer keeps a pointer to this object, so the capture must stay alive and in place
        // while the device renders.
        device.SetRenderObserver([this](std::span<const float> block) {
            interleaved.insert(interleaved.end(), block.begin(), block.end());
        });
    }
    // Left channel of frames [from, to).
    std::vector<float> Left(std::size_t from, std::size_t to) const {
        std::vector<float> out;
        // Left samples sit at the even indices. A `to` beyond what was captured gives a shorter
        // result.
        for (std::size_t f = from; f < to && 2 * f < interleaved.size(); ++f) out.push_back(interleaved[2 * f]);
        return out;
    }
    std::size_t Frames() const { return interleaved.size() / 2; }
    // Frame numbers start again from 0 after this, so positions taken earlier from Frames() no
    // longer fit.
    void Clear() { interleaved.clear(); }
};

} // namespace audiotest
