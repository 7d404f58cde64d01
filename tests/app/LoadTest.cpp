// The main scene under load, headless: a hostile level of multipliers and
// targets kept at a thousand knives in flight, the multipliers copying
// knives all the while. The run must not fail, must hold a bounded number
// of objects, tweens and timers, must not grow its memory, and must give
// everything back once the knives have landed.
#include <gtest/gtest.h>
#include <algorithm>
#include <string>
#include <vector>
#include "bench/support/PlaySession.h"
#include "bench/support/ProcessMemory.h"

namespace {

constexpr int KNIVES = 1000;
constexpr int TARGETS = 200;
constexpr int MAX_THROWS_PER_FRAME = 12;
constexpr int RAMP_FRAMES = 150;
constexpr int LOAD_FRAMES = 150;
// A knife thrown last lands after 4 s, its copies 4 s after they are made, and it lingers 0.5 s.
constexpr int DRAIN_FRAMES = 9 * 60;

struct LoadRun {
    std::size_t objectsBefore = 0, tweensBefore = 0, callsBefore = 0;
    int flyingMax = 0, flyingAtRampEnd = 0;
    std::size_t objectsMax = 0, tweensMax = 0, callsMax = 0;
    std::size_t rssAtRampEnd = 0, rssAtLoadEnd = 0;
    int flyingAfterDrain = -1;
    std::size_t objectsAfterDrain = 0, tweensAfterDrain = 0, callsAfterDrain = 0;
    std::vector<std::string> errors;
};

LoadRun RunLoad() {
    LoadRun run;
    PlaySession session({PlaySession::HostileLevel(48, TARGETS)});
    engine::Log::AddListener([&run](const std::string& text, const std::string&, engine::LogType type) {
        if (type == engine::LogType::Error) run.errors.push_back(text);
    });
    if (!session.StartLevel()) {
        run.errors.push_back("the hostile level did not start");
        return run;
    }
    run.objectsBefore = PlaySession::LiveObjects();
    run.tweensBefore = static_cast<std::size_t>(session.ActiveTweens());
    run.callsBefore = PlaySession::DelayedCalls();
    for (int frame = 0; frame < RAMP_FRAMES + LOAD_FRAMES; ++frame) {
        const int flying = session.FlyingKnives();
        run.flyingMax = std::max(run.flyingMax, flying);
        session.TopUp(flying, KNIVES, MAX_THROWS_PER_FRAME, 4);
        session.Step();
        run.objectsMax = std::max(run.objectsMax, PlaySession::LiveObjects());
        run.tweensMax = std::max(run.tweensMax, static_cast<std::size_t>(session.ActiveTweens()));
        run.callsMax = std::max(run.callsMax, PlaySession::DelayedCalls());
        if (frame == RAMP_FRAMES - 1) {
            run.flyingAtRampEnd = session.FlyingKnives();
            run.rssAtRampEnd = ProcessMemory::ResidentBytes();
        }
    }
    run.rssAtLoadEnd = ProcessMemory::ResidentBytes();
    session.Steps(DRAIN_FRAMES);
    run.flyingAfterDrain = session.FlyingKnives();
    run.objectsAfterDrain = PlaySession::LiveObjects();
    run.tweensAfterDrain = static_cast<std::size_t>(session.ActiveTweens());
    run.callsAfterDrain = PlaySession::DelayedCalls();
    return run;
}

} // namespace

// One run, checked from every side: it takes a few seconds, and each test
// of the suite runs in its own process.
TEST(LoadTest, AThousandKnivesThroughMultiplierChainsStayBoundedAndGiveEverythingBack) {
    const LoadRun run = RunLoad();
    ASSERT_TRUE(run.errors.empty()) << run.errors.front();
    EXPECT_GE(run.flyingAtRampEnd, 900) << "the load was reached";
    // Copies are made only from knives that were thrown, two for each, so
    // the flight never runs away from the top-up.
    EXPECT_LE(run.flyingMax, 3 * (KNIVES + MAX_THROWS_PER_FRAME));

    // A knife is about fifteen objects (components count), and each throw
    // adds a few tweens and one timer.
    const std::size_t knives = static_cast<std::size_t>(3 * (KNIVES + MAX_THROWS_PER_FRAME));
    EXPECT_LE(run.objectsMax, run.objectsBefore + 16 * knives);
    EXPECT_LE(run.tweensMax, run.tweensBefore + 4 * knives);
    EXPECT_LE(run.callsMax, run.callsBefore + 2 * knives);

    // The same number of knives is alive at both points; a leak of a few
    // objects per frame over these 150 frames would show as megabytes. The
    // address sanitizer holds freed memory back on purpose (and finds leaks
    // itself), so there the resident set says nothing.
#if !defined(__SANITIZE_ADDRESS__)
    ASSERT_GT(run.rssAtRampEnd, 0u) << "no /proc to read";
    constexpr std::size_t RSS_BOUND = 16u * 1024 * 1024;
    EXPECT_LT(run.rssAtLoadEnd, run.rssAtRampEnd + RSS_BOUND)
        << "grew " << (run.rssAtLoadEnd - run.rssAtRampEnd) / 1024 << " kB while the load held";
#endif

    EXPECT_EQ(run.flyingAfterDrain, 0);
    // Broken targets have dropped their pieces meanwhile, so there may be fewer objects than before.
    EXPECT_LE(run.objectsAfterDrain, run.objectsBefore) << "objects outlived their knives";
    EXPECT_LE(run.tweensAfterDrain, run.tweensBefore) << "tweens outlived their knives";
    // A target keeps the record of its piece's removal until the target goes: one per target at most.
    EXPECT_LE(run.callsAfterDrain, run.callsBefore + TARGETS) << "timers outlived their knives";
}
