#pragma once
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <memory>
#include <numbers>
#include <span>
#include <string>
#include <vector>
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSystem.h"

// A headless audio system on the current world, keeping every rendered
// sample. Close it before the world goes away.
class AudioHarness {
public:
    bool Open() {
        system = std::make_unique<engine::AudioSystem>();
        if (!system->Open(engine::AudioSystem::Mode::Headless)) return false;
        samples.reserve(48000 * 2 * 4);
        system->device().SetRenderObserver(
            [this](std::span<const float> block) { samples.insert(samples.end(), block.begin(), block.end()); });
        return true;
    }
    void Close() { system.reset(); }

    // Stereo frames rendered so far.
    std::size_t Frames() const { return samples.size() / 2; }
    // Loudest sample rendered from that frame on.
    float PeakFrom(std::size_t frame) const {
        float peak = 0;
        for (std::size_t i = 2 * frame; i < samples.size(); ++i) peak = std::max(peak, std::abs(samples[i]));
        return peak;
    }

    // A mono sine of that name at 48 kHz.
    static std::shared_ptr<engine::AudioClip> Sine(const std::string& name, double seconds = 1.0, double freq = 440.0,
                                                   float amplitude = 0.5f) {
        std::vector<float> s(static_cast<std::size_t>(seconds * 48000));
        for (std::size_t i = 0; i < s.size(); ++i)
            s[i] = amplitude *
                static_cast<float>(std::sin(2.0 * std::numbers::pi * freq * static_cast<double>(i) / 48000));
        return engine::AudioClip::FromFloat(name, s, 48000);
    }

    std::unique_ptr<engine::AudioSystem> system;
    std::vector<float> samples;
};
