// A scripted throw through a multiplier, into a target and off a wall, run by
// the real executable with the audio mix recorded.
#include <gtest/gtest.h>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include "tests/app/ProcessRun.h"

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

// 16-bit stereo PCM samples of a WAV file written by the game.
std::vector<std::int16_t> ReadWav(const std::string& path, int& rate) {
    std::ifstream in(path, std::ios::binary);
    std::vector<char> bytes((std::istreambuf_iterator<char>(in)), {});
    std::vector<std::int16_t> samples;
    if (bytes.size() < 44) return samples;
    rate = *reinterpret_cast<const std::int32_t*>(&bytes[24]);
    // Find the data chunk.
    std::size_t at = 12;
    while (at + 8 <= bytes.size()) {
        const std::string id(&bytes[at], 4);
        const std::uint32_t size = *reinterpret_cast<const std::uint32_t*>(&bytes[at + 4]);
        if (id == "data") {
            const std::size_t n = std::min<std::size_t>(size, bytes.size() - at - 8) / 2;
            samples.resize(n);
            std::memcpy(samples.data(), &bytes[at + 8], n * 2);
            break;
        }
        at += 8 + size;
    }
    return samples;
}

double Rms(const std::vector<std::int16_t>& s, int rate, double from, double to) {
    const std::size_t a = static_cast<std::size_t>(std::max(0.0, from) * rate) * 2;
    const std::size_t b = std::min(s.size(), static_cast<std::size_t>(to * rate) * 2);
    if (b <= a) return 0;
    double sum = 0;
    for (std::size_t i = a; i < b; ++i) sum += double(s[i]) * s[i];
    return std::sqrt(sum / double(b - a)) / 32768.0;
}

} // namespace

TEST(GameplayRun, AThrowThroughAMultiplierBreaksATargetAndRebounds) {
    const fs::path dir = fs::temp_directory_path() / ("knifeline-gameplay-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir / "levels");
    std::ofstream(dir / "levels/01.json") << R"({"knifeCount": 1, "knifeDuration": 3, "objects": [
        {"type": "Multiplier", "position": [0, 1.5, 5], "size": [2, 2, 0.3]},
        {"type": "Apple", "position": [0, 1.5, 12]},
        {"type": "Obstacle", "position": [4.5, 1.5, 12], "size": [0.5, 2, 14]},
        {"type": "Baloon", "position": [-6, 1.5, 20]}]})";
    std::ofstream(dir / "throw.txt") << "1.0 tap PlayButton\n2.6 down 540 700\n2.8 up\n6.0 quit\n";
    auto run = ProcessRun::Of({"--headless", "--no-loader", "--prefs", (dir / "prefs.json").string(), "--levels-dir",
                               (dir / "levels").string(), "--script", (dir / "throw.txt").string(), "--trace",
                               (dir / "trace.jsonl").string(), "--record-audio", (dir / "mix.wav").string()},
                              (dir / "out.txt").string());
    ASSERT_EQ(run.status, 0) << run.output;

    std::vector<json> trace;
    std::ifstream in(dir / "trace.jsonl");
    for (std::string line; std::getline(in, line);) trace.push_back(json::parse(line));
    auto first = [&](const std::string& kind, const std::string& name) -> const json* {
        for (const auto& r : trace)
            if (r["kind"] == kind && r.value("name", "") == name) return &r;
        return nullptr;
    };
    int knives = 0;
    for (const auto& r : trace) knives += r["kind"] == "object" && r["name"] == "Knife" && r["action"] == "create";
    EXPECT_EQ(knives, 3) << "the thrown knife and the multiplier's two copies";
    const json* swing = first("sound", "KnifeSwing");
    const json* pok = first("sound", "Pok");
    const json* clear = first("event", "Target.Events.OnTargetClear");
    const json* metal = first("sound", "HitMetal");
    ASSERT_TRUE(swing && pok && clear && metal);
    EXPECT_LT((*swing)["time"].get<double>(), (*pok)["time"].get<double>());
    EXPECT_LT((*pok)["time"].get<double>(), (*clear)["time"].get<double>());
    EXPECT_LT((*pok)["time"].get<double>(), (*metal)["time"].get<double>());

    int rate = 0;
    const auto samples = ReadWav((dir / "mix.wav").string(), rate);
    ASSERT_EQ(rate, 48000);
    ASSERT_GT(samples.size(), std::size_t(5 * rate * 2));
    // The mix is heard where the throw, the split and the clang happen, and
    // is silent before anything plays.
    const double quiet = Rms(samples, rate, 0.2, 0.9);
    for (const json* at : {swing, pok, metal}) {
        const double t = (*at)["real"].get<double>();
        EXPECT_GT(Rms(samples, rate, t, t + 0.15), 0.01) << (*at)["name"] << " at " << t;
    }
    EXPECT_LT(quiet, 0.001);
    // Sounds that start together (the clear's splash and pop, the complete
    // screen's two) still leave headroom: nothing reaches full scale.
    int loudest = 0;
    for (std::int16_t s : samples) loudest = std::max(loudest, std::abs(int(s)));
    EXPECT_LT(loudest, 31000);
    fs::remove_all(dir);
}
