// Scripted play run by the real executable with the audio mix recorded: a
// throw through a multiplier, into a target and off a wall; the haptic taps
// and the music of a clear and a fail.
#include <gtest/gtest.h>
#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <thread>
#include <nlohmann/json.hpp>
#include "engine/platform/PreferenceStore.h"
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

// A level folder, a script and a run of the game over them, headless, with
// the trace and the mix recorded.
class GameplayRun : public ::testing::Test {
protected:
    void SetUp() override {
        dir = fs::temp_directory_path() /
            ("knifeline-gameplay-" + std::to_string(::getpid()) + "-" +
             ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        fs::create_directories(dir / "levels");
    }
    void TearDown() override { fs::remove_all(dir); }
    void Level(const std::string& file, const std::string& text) const { std::ofstream(dir / "levels" / file) << text; }
    // Runs the script; the trace and the mix replace the last run's.
    ProcessRun Run(const std::string& script) {
        std::ofstream(dir / "script.txt") << script;
        auto run =
            ProcessRun::Of({"--headless", "--no-loader", "--prefs", (dir / "prefs.json").string(), "--levels-dir",
                            (dir / "levels").string(), "--script", (dir / "script.txt").string(), "--trace",
                            (dir / "trace.jsonl").string(), "--record-audio", (dir / "mix.wav").string()},
                           (dir / "out.txt").string());
        trace.clear();
        std::ifstream in(dir / "trace.jsonl");
        for (std::string line; std::getline(in, line);) trace.push_back(json::parse(line));
        samples = ReadWav((dir / "mix.wav").string(), rate);
        return run;
    }
    // The trace records of a kind, with that name (or type) when one is given.
    std::vector<json> All(const std::string& kind, const std::string& name = "") const {
        std::vector<json> out;
        for (const auto& r : trace)
            if (r["kind"] == kind && (name.empty() || r.value("name", "") == name || r.value("type", "") == name))
                out.push_back(r);
        return out;
    }

    fs::path dir;
    std::vector<json> trace;
    std::vector<std::int16_t> samples;
    int rate = 0;
};

} // namespace

TEST_F(GameplayRun, AThrowThroughAMultiplierBreaksATargetAndRebounds) {
    Level("01.json", R"({"knifeCount": 1, "knifeDuration": 3, "objects": [
        {"type": "Multiplier", "position": [0, 1.5, 5], "size": [2, 2, 0.3]},
        {"type": "Apple", "position": [0, 1.5, 12]},
        {"type": "Obstacle", "position": [4.5, 1.5, 12], "size": [0.5, 2, 14]},
        {"type": "Baloon", "position": [-6, 1.5, 20]}]})");
    auto run = Run("1.0 tap PlayButton\n2.6 down 540 700\n2.8 up\n6.0 quit\n");
    ASSERT_EQ(run.status, 0) << run.output;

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

    ASSERT_EQ(rate, 48000);
    ASSERT_GT(samples.size(), std::size_t(5 * rate * 2));
    // The music plays under everything, and the throw, the split and the
    // clang stand out well above it.
    const double music = Rms(samples, rate, 2.2, 2.55);
    EXPECT_GT(music, 0.003) << "above -50 dBFS";
    EXPECT_LT(music, 0.05) << "below -26 dBFS";
    for (const json* at : {swing, pok, metal}) {
        const double t = (*at)["real"].get<double>();
        EXPECT_GT(Rms(samples, rate, t, t + 0.15), 2.5 * music) << (*at)["name"] << " at " << t;
    }
    // Sounds that start together (the clear's splash and pop, the complete
    // screen's two) still leave headroom: nothing reaches full scale.
    int loudest = 0;
    for (std::int16_t s : samples) loudest = std::max(loudest, std::abs(int(s)));
    EXPECT_LT(loudest, 31000);
}

// A level cleared (a knife through an apple and into a wall) and a level
// failed (the one knife misses): each tap comes in the frame of its
// happening, and the music fills every gap of play.
TEST_F(GameplayRun, HitsReboundsClearsAndFailsAreFeltAndTheMusicFillsTheGaps) {
    Level("01.json", R"({"knifeCount": 1, "knifeDuration": 2, "objects": [
        {"type": "Apple", "position": [0, 1.5, 8]},
        {"type": "Obstacle", "position": [0, 1.5, 14], "rotation": [0, 30, 0], "size": [6, 2, 0.5]}]})");
    Level("02.json", R"({"knifeCount": 1, "knifeDuration": 1, "objects": [
        {"type": "Apple", "position": [8, 1.5, 12]}]})");
    auto run =
        Run("1.0 tap PlayButton\n2.6 down 540 700\n2.8 up\n6.0 tap ContinueButton\n"
            "7.5 tap PlayButton\n9.1 down 540 700\n9.3 up\n12.5 quit\n");
    ASSERT_EQ(run.status, 0) << run.output;
    const struct {
        const char* tap;
        const char* kind;
        const char* name;
    } felt[] = {{"LightImpact", "event", "Target.Events.OnTargetClear"},
                {"MediumImpact", "sound", "HitMetal"},
                {"Success", "event", "GameController.Events.OnLevelClear"},
                {"Failure", "event", "GameController.Events.OnDied"}};
    for (const auto& f : felt) {
        SCOPED_TRACE(f.tap);
        const auto taps = All("haptic", f.tap);
        const auto happenings = All(f.kind, f.name);
        ASSERT_EQ(taps.size(), 1u);
        ASSERT_EQ(happenings.size(), 1u);
        EXPECT_EQ(taps[0]["frame"], happenings[0]["frame"]);
    }
    EXPECT_EQ(All("haptic").size(), 4u);

    // From the first level's start to the quit, under 10 % of the 10 ms
    // windows are below -60 dBFS.
    ASSERT_EQ(rate, 48000);
    const auto starts = All("event", "GameController.Events.DoStartLevel");
    ASSERT_EQ(starts.size(), 2u);
    const double from = starts[0]["real"].get<double>(), to = double(samples.size()) / 2 / rate;
    ASSERT_GT(to - from, 8.0);
    int windows = 0, quiet = 0;
    for (double t = from; t + 0.01 <= to; t += 0.01, ++windows) quiet += Rms(samples, rate, t, t + 0.01) < 0.001;
    EXPECT_LT(quiet, windows / 10) << quiet << " of " << windows << " windows below -60 dBFS";
}

// The music is made away from the frames while the game starts; the run
// still records the same mix to the sample when every core of the machine
// is busy, and the music is heard from the launch's fade-in on.
TEST_F(GameplayRun, TheSameRunRecordsTheSameMixHoweverBusyTheMachineIs) {
    Level("01.json", R"({"knifeCount": 1, "knifeDuration": 2, "objects": [
        {"type": "Apple", "position": [0, 1.5, 8]}]})");
    const std::string script = "1.0 tap PlayButton\n2.6 down 540 700\n2.8 up\n4.0 quit\n";
    ASSERT_EQ(Run(script).status, 0);
    const std::vector<std::int16_t> calm = samples;
    ASSERT_GE(calm.size(), std::size_t(4 * 48000 * 2));
    EXPECT_GT(Rms(calm, rate, 0.3, 0.5), 0.002) << "the music fades in from the start";

    std::atomic<bool> stop{false};
    std::vector<std::thread> busy;
    for (unsigned i = 0; i < std::max(2u, std::thread::hardware_concurrency()); ++i)
        busy.emplace_back([&stop] {
            while (!stop.load(std::memory_order_relaxed)) {}
        });
    const auto run = Run(script);
    stop = true;
    for (auto& t : busy) t.join();
    ASSERT_EQ(run.status, 0) << run.output;
    EXPECT_TRUE(samples == calm) << "the mix changed with the load";
}

// Sound switched off in the settings panel, by taps as in a script: from the
// tap on, the recorded mix is silence; the quit keeps the choice in the
// record, and the next run is silent from its first frame.
TEST_F(GameplayRun, WithSoundOffTheMixIsSilentAndTheRecordKeepsItAfterAQuit) {
    Level("01.json",
          R"({"knifeCount": 1, "knifeDuration": 1, "objects": [{"type": "Apple", "position": [0, 1.5, 8]}]})");
    auto run =
        Run("1.0 tap SettingsButton\n1.5 tap SoundToggle\n2.0 tap CloseButton\n3.0 tap PlayButton\n"
            "4.6 down 540 700\n4.8 up\n7.0 quit\n");
    ASSERT_EQ(run.status, 0) << run.output;
    ASSERT_EQ(rate, 48000);
    ASSERT_GT(samples.size(), std::size_t(6 * rate * 2));
    EXPECT_GT(Rms(samples, rate, 0.6, 1.5), 0.003) << "the music before the tap";
    int loudest = 0;
    for (std::size_t i = std::size_t(1.6 * rate) * 2; i < samples.size(); ++i)
        loudest = std::max(loudest, std::abs(int(samples[i])));
    EXPECT_EQ(loudest, 0) << "silence from the tap on";
    EXPECT_FALSE(All("sound", "KnifeSwing").empty()) << "the game still asked for its sounds";
    for (const auto& s : All("sound")) EXPECT_FALSE(s["accepted"].get<bool>()) << s.dump();

    engine::PreferenceStore store((dir / "prefs.json").string());
    ASSERT_TRUE(store.Load());
    const auto record = json::parse(store.GetString("PlayerData", "{}"));
    EXPECT_EQ(record["sound"], false);

    run = Run("1.0 tap PlayButton\n2.6 down 540 700\n2.8 up\n5.0 quit\n");
    ASSERT_EQ(run.status, 0) << run.output;
    ASSERT_GT(samples.size(), std::size_t(4 * rate * 2));
    EXPECT_TRUE(std::all_of(samples.begin(), samples.end(), [](std::int16_t s) { return s == 0; }))
        << "the next run is silent throughout";
}
