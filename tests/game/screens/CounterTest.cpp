/*
 * Runs the Counter component's PlayCount routine in a stepped world and checks image scales,
 * elapsed time and recorded sounds. SetUp builds the counter with its four images and a recording
 * sound component. Start launches the routine and notes the start time, from which both finishedAt
 * and RunToEnd measure. One test runs the routine on another component instead, so it fills in
 * startedAt and handle itself.
 */
#include <gtest/gtest.h>
#include <string>
#include <vector>
#include "ScreensFixture.h"
#include "engine/core/Time.h"
#include "engine/routine/RoutineScheduler.h"
#include "game/screens/Counter.h"
#include "support/RecordingSounds.h"

using namespace engine;

namespace {

class CounterTest : public ScreensFixture {
protected:
    void SetUp() override {
        ScreensFixture::SetUp();
        sounds = GameObject::Create("Sounds")->AddComponent<RecordingSounds>();
        GameObject* g = MakeRect("Counter", canvas, Stretch());
        // Wired while inactive: the images are found at scale 0 straight after activation, so the
        // shrinking needs the four references in place by then.
        g->SetActive(false);
        counter = g->AddComponent<Counter>();
        for (auto [ref, name] : {std::pair{&counter->three, "Three"},
                                 {&counter->two, "Two"},
                                 {&counter->one, "One"},
                                 {&counter->go, "Go"}}) {
            GameObject* image = MakeImage(name, g, Centered({200, 200}));
            // Full size at first, so a scale of 0 later can only be the counter's work.
            image->transform().SetLocalScale({1, 1, 1});
            *ref = image->GetComponent<RectTransform>();
        }
        counter->OnCountFinished.Add([this] { finishedAt = Time::time() - startedAt; });
        g->SetActive(true);
    }
    void Start() {
        startedAt = Time::time();
        handle = StartRoutine(*counter, counter->PlayCount());
    }
    float Scale(const Ref<RectTransform>& r) const { return r->transform().localScale().x; }
    // Steps until the routine ends; the seconds it took.
    double RunToEnd() {
        while (world->routines().IsRunning(handle) && Time::time() - startedAt < 10) Frames(1);
        // The loop above gives up after 10 s, so a routine that never ends fails the time checks
        // instead of hanging the test.
        return Time::time() - startedAt;
    }

    RecordingSounds* sounds = nullptr;
    Counter* counter = nullptr;
    RoutineHandle handle;
    double startedAt = 0;
    // Seconds from the start to OnCountFinished; -1 means the event has not fired.
    double finishedAt = -1;
};

TEST_F(CounterTest, TheImagesStartShrunkToNothing) {
    for (const auto* r : {&counter->three, &counter->two, &counter->one, &counter->go}) EXPECT_EQ(Scale(*r), 0);
}

TEST_F(CounterTest, CountsDownThreeTwoOneGoOnTime) {
    Start();
    Seconds(0.2);
    EXPECT_FLOAT_EQ(Scale(counter->three), 1) << "three pops in over 0.1 s";
    EXPECT_EQ(Scale(counter->two), 0);
    Seconds(0.6 - 0.2 + 0.05); // three popped out by 0.6 s, two on its way in at 0.65 s
    EXPECT_FLOAT_EQ(Scale(counter->three), 0);
    EXPECT_GT(Scale(counter->two), 0);
    const double total = RunToEnd();
    // Time advances in frames, so the event may come up to a sixtieth of a second off the exact
    // moment.
    EXPECT_NEAR(finishedAt, 1.8, 1.0 / 60 + 1e-6) << "OnCountFinished as go pops in";
    EXPECT_NEAR(total, 2.3, 1.0 / 60 + 1e-6);
    Seconds(0.2);
    EXPECT_FLOAT_EQ(Scale(counter->go), 0) << "go pops out at the end";

    // A wrong count stops the test here, which keeps the indexing below within the list.
    ASSERT_EQ(sounds->plays.size(), 4u);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(sounds->plays[i].name, "Count");
        EXPECT_FLOAT_EQ(sounds->plays[i].volume, 0.9f);
        EXPECT_FLOAT_EQ(sounds->plays[i].pitch, 0.9f);
        EXPECT_TRUE(sounds->plays[i].preventDuplicate);
    }
    EXPECT_FLOAT_EQ(sounds->plays[3].volume, 1.1f);
    EXPECT_FLOAT_EQ(sounds->plays[3].pitch, 1.1f);
}

TEST_F(CounterTest, AZeroIntervalStillWaitsAfterEachPopOut) {
    counter->interval = 0;
    Start();
    const double total = RunToEnd();
    // A zero wait still takes a frame.
    EXPECT_GE(total, 0.3 - 1e-6);
    EXPECT_LT(total, 0.4);
    EXPECT_GE(finishedAt, 0.3 - 1e-6);
    EXPECT_LE(finishedAt, total);
}

TEST_F(CounterTest, ARoutineOnAnotherComponentEndsWhenTheCounterIsDestroyed) {
    // The routine belongs to the runner, which outlives the counter, so it has to notice by itself
    // that its counter is gone.
    auto* runner = GameObject::Create("Runner")->AddComponent<Behaviour>();
    startedAt = Time::time();
    handle = StartRoutine(*runner, counter->PlayCount());
    Seconds(0.3);
    Destroy(&counter->gameObject());
    Frames(1);
    // About 1.3 s in, a full count of 2.3 s would still be running, so a stopped handle means it
    // ended early.
    Seconds(1);
    EXPECT_FALSE(world->routines().IsRunning(handle));
    EXPECT_TRUE(errors.empty()) << errors.front();
    EXPECT_EQ(finishedAt, -1);
}

} // namespace
