/*
 * Tests the helpers that chain routines, callbacks and waits into one routine. Steps write marks
 * with their frame number into a shared journal, and a watcher routine adds "end" when the
 * composed one is over, so a list of lines pins down both order and timing. A started routine runs
 * at once up to its first wait, hence the marks at frame 0. Further tests cover which object owns
 * a started routine, stopped time, missing steps and restarts.
 */
#include <gtest/gtest.h>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>
#include "engine/core/GameObject.h"
#include "engine/routine/Routine.h"
#include "engine/routine/RoutineScheduler.h"
#include "framework/core/CoroutineUtils.h"
#include "support/RoutineOwner.h"
#include "support/WorldFixture.h"

using namespace engine;
using Frameworks::Core::CoroutineUtils;
using Action = CoroutineUtils::Action;
using Lines = std::vector<std::string>;

namespace {

using Owner = RoutineOwner;

// Lines "<mark>@<frame>" in the order they happened.
struct Journal {
    Lines lines;
    void Mark(const std::string& what) {
        // The number is the world's frame count at the moment of the call, so two marks with the
        // same number happened without a frame between them.
        lines.push_back(what + "@" + std::to_string(World::Current().time().frameCount));
    }
};

// A routine step of two halves, one frame apart.
Routine Step(Journal* j, std::string name) {
    j->Mark(name + "1");
    co_await NextFrame{};
    j->Mark(name + "2");
}

Action Call(Journal* j, std::string name) {
    // The name is captured by value since the callback runs long after this function has returned.
    return Action([j, name] { j->Mark(name); });
}

CoroutineUtils::IndexAction CallWithIndex(Journal* j, std::string name) {
    // The index is appended to the name, so index 2 of "r" is marked as "r2".
    return CoroutineUtils::IndexAction([j, name](int i) { j->Mark(name + std::to_string(i)); });
}

// Waits through a handle and so leaves the watched routine with the scheduler. It also resumes
// when that routine was stopped or ended after an error.
Routine MarksEnd(Journal* j, RoutineHandle watched) {
    co_await watched;
    j->Mark("end");
}

// Takes a pointer so that the caller still holds the routine object after it has been started, and
// can try to use it again.
Routine AwaitsGiven(Routine* given) { co_await *given; }

// Owns the routine and awaits it a second time after it has finished, which is the restart that
// gets reported.
Routine AwaitsTwice(Routine composed) {
    co_await composed;
    co_await composed;
}

// At 60 frames a second 0.1 s is six frames, and the 0.2 s used elsewhere is twelve.
constexpr WaitForSeconds TENTH{0.1f}; // six frames

class CoroutineUtilsTest : public WorldFixture {
protected:
    void SetUp() override {
        WorldFixture::SetUp();
        ownerObject = GameObject::Create("Owner");
        owner = ownerObject->AddComponent<Owner>();
        otherObject = GameObject::Create("Other");
        other = otherObject->AddComponent<Owner>();
    }
    // Starts the routine on the owner, with a watcher that marks "end" when it has ended.
    RoutineHandle Run(Routine r) {
        const RoutineHandle h = world->routines().StartRoutine(*owner, std::move(r));
        // The watcher starts second because it needs the handle. It runs on the same owner, so it
        // is stopped too if that owner goes away.
        world->routines().StartRoutine(*owner, MarksEnd(&journal, h));
        return h;
    }

    GameObject* ownerObject = nullptr;
    GameObject* otherObject = nullptr;
    Owner* owner = nullptr;
    Owner* other = nullptr;
    Journal journal;
};

// One composition and the journal it must leave. The routine is built by a function, not stored,
// because a routine can be run once and needs the journal of the fixture that is running.
struct ComposeCase {
    const char* name;
    std::function<Routine(Journal*, Component*)> make;
    Lines expected;
};

class CoroutineUtilsCompose : public CoroutineUtilsTest, public ::testing::WithParamInterface<ComposeCase> {};

} // namespace

TEST_P(CoroutineUtilsCompose, RunsTheStepsInOrderWithoutAnEmptyFrameBetweenThem) {
    // The component handed to the maker is the second owner, so routines started through
    // ThenCoroutine run on another object than the composed one.
    Run(GetParam().make(&journal, other));
    // The longest case ends at frame 18, so 20 frames let each of them finish and would also show
    // a stray mark shortly after.
    Frames(20);
    EXPECT_EQ(journal.lines, GetParam().expected);
}

// The expected frames add up from the waits. A step routine takes one frame, so a following 0.1 s
// wait ends at 1 + 6 = 7. Repeat waits before each index, which starts at 1: after a routine the
// indices come at 1 + 6 = 7 and 7 + 6 = 13. After a leading wait the first comes at 6 + 6 = 12. A
// zero or negative count calls no index and adds no wait, but a callback repeated zero times still
// takes one frame.
INSTANTIATE_TEST_SUITE_P(
    Members, CoroutineUtilsCompose,
    ::testing::Values(
        ComposeCase{"RoutineThenRoutine",
                    [](Journal* j, Component*) { return CoroutineUtils::Then(Step(j, "a"), Step(j, "b")); },
                    {"a1@0", "a2@1", "b1@1", "b2@2", "end@2"}},
        ComposeCase{"RoutineThenCallback",
                    [](Journal* j, Component*) { return CoroutineUtils::Then(Step(j, "a"), Call(j, "c")); },
                    {"a1@0", "a2@1", "c@1", "end@1"}},
        ComposeCase{"RoutineThenWait",
                    [](Journal* j, Component*) { return CoroutineUtils::Then(Step(j, "a"), TENTH); },
                    {"a1@0", "a2@1", "end@7"}},
        ComposeCase{"CallbackThenRoutine",
                    [](Journal* j, Component*) { return CoroutineUtils::Then(Call(j, "c"), Step(j, "b")); },
                    {"c@0", "b1@0", "b2@1", "end@1"}},
        ComposeCase{"CallbackThenWait",
                    [](Journal* j, Component*) { return CoroutineUtils::Then(Call(j, "c"), TENTH); },
                    {"c@0", "end@6"}},
        ComposeCase{"WaitThenRoutine",
                    [](Journal* j, Component*) { return CoroutineUtils::Then(TENTH, Step(j, "b")); },
                    {"b1@6", "b2@7", "end@7"}},
        ComposeCase{"WaitThenCallback",
                    [](Journal* j, Component*) { return CoroutineUtils::Then(TENTH, Call(j, "c")); },
                    {"c@6", "end@6"}},
        ComposeCase{"WaitThenWait",
                    [](Journal*, Component*) { return CoroutineUtils::Then(TENTH, WaitForSeconds{0.2f}); },
                    {"end@18"}},
        ComposeCase{
            "RepeatAfterRoutine",
            [](Journal* j, Component*) { return CoroutineUtils::Repeat(Step(j, "a"), 0.1f, 2, CallWithIndex(j, "r")); },
            {"a1@0", "a2@1", "r1@7", "r2@13", "end@13"}},
        ComposeCase{
            "RepeatAfterRoutineCountZero",
            [](Journal* j, Component*) { return CoroutineUtils::Repeat(Step(j, "a"), 0.1f, 0, CallWithIndex(j, "r")); },
            {"a1@0", "a2@1", "end@1"}},
        ComposeCase{
            "RepeatAfterWait",
            [](Journal* j, Component*) { return CoroutineUtils::Repeat(TENTH, 0.1f, 1, CallWithIndex(j, "r")); },
            {"r1@12", "end@12"}},
        ComposeCase{
            "RepeatAfterWaitNegativeCount",
            [](Journal* j, Component*) { return CoroutineUtils::Repeat(TENTH, 0.1f, -1, CallWithIndex(j, "r")); },
            {"end@6"}},
        ComposeCase{
            "RepeatAfterCallbackCountZeroTakesOneFrame",
            [](Journal* j, Component*) { return CoroutineUtils::Repeat(Call(j, "c"), 0.1f, 0, CallWithIndex(j, "r")); },
            {"c@0", "end@1"}},
        ComposeCase{"RepeatWithoutSuccessor",
                    [](Journal* j, Component*) { return CoroutineUtils::Repeat(Call(j, "c"), 0.1f, 2); },
                    {"c@0", "end@12"}},
        ComposeCase{
            "RoutineThenCoroutine",
            [](Journal* j, Component* o) { return CoroutineUtils::ThenCoroutine(Step(j, "a"), *o, Step(j, "b")); },
            {"a1@0", "a2@1", "b1@1", "b2@2", "end@2"}},
        ComposeCase{"WaitThenCoroutine",
                    [](Journal* j, Component* o) { return CoroutineUtils::ThenCoroutine(TENTH, *o, Step(j, "b")); },
                    {"b1@6", "b2@7", "end@7"}}),
    [](const auto& c) { return std::string(c.param.name); });

TEST_F(CoroutineUtilsTest, RepeatAfterACallbackCallsItAtOnceThenEachIndexAfterItsOwnWait) {
    std::vector<double> times;
    Run(CoroutineUtils::Repeat(Call(&journal, "A"), 0.2f, 3, CoroutineUtils::IndexAction([&](int i) {
                                   journal.Mark("B" + std::to_string(i));
                                   times.push_back(world->time().time);
                               })));
    // Checked before a frame is stepped: the callback has already run inside the start.
    EXPECT_EQ(journal.lines, (Lines{"A@0"}));
    Frames(60);
    EXPECT_EQ(journal.lines, (Lines{"A@0", "B1@12", "B2@24", "B3@36", "end@36"}));
    ASSERT_EQ(times.size(), 3u);
    // Game time is compared as well as the frame, so the waits must come at 0.2, 0.4 and 0.6 s
    // without drifting.
    for (int i = 0; i < 3; ++i) EXPECT_NEAR(times[i], 0.2 * (i + 1), 1e-6);
}

TEST_F(CoroutineUtilsTest, RepeatHoldsWhileTheTimeScaleIsZero) {
    world->time().timeScale = 0;
    Run(CoroutineUtils::Repeat(Call(&journal, "A"), 0.2f, 1, CallWithIndex(&journal, "B")));
    Frames(60);
    world->time().timeScale = 1;
    Frames(12);
    // The 60 stopped frames add nothing to the wait, so B comes after 12 more, at frame 72. The
    // callback before the wait is not held back.
    EXPECT_EQ(journal.lines, (Lines{"A@0", "B1@72", "end@72"}));
}

TEST_F(CoroutineUtilsTest, CallbackStepsRunWhenTheRoutineStartsNotWhenItIsMade) {
    Routine composed = CoroutineUtils::Then(Call(&journal, "c"), TENTH);
    Frames(2);
    EXPECT_TRUE(journal.lines.empty());
    Run(std::move(composed));
    // Two frames passed between making and running, so a callback called on creation would have
    // left a mark at frame 0.
    EXPECT_EQ(journal.lines, (Lines{"c@2"}));
}

TEST_F(CoroutineUtilsTest, TwoCallbacksMakeACallbackThatCallsThemInOrder) {
    Action both = CoroutineUtils::Then(Call(&journal, "first"), Call(&journal, "second"));
    both();
    EXPECT_EQ(journal.lines, (Lines{"first@0", "second@0"}));
}

TEST_F(CoroutineUtilsTest, AnEndOfFrameWaitThenACallbackRunsAtTheEndOfTheSameFrame) {
    owner->onFrame = [&] {
        // onFrame is called in each of the three frames, so the check on the frame count keeps it
        // to a single start.
        if (world->time().frameCount == 2) Run(CoroutineUtils::Then(WaitForEndOfFrame{}, Call(&journal, "show")));
    };
    owner->onAfterFrame = [&] { journal.Mark("after"); };
    Frames(3);
    // In frame 2 "after" precedes "show": the end-of-frame wait resumes once the after-frame
    // callbacks are done, yet before frame 3 begins.
    EXPECT_EQ(journal.lines, (Lines{"after@1", "after@2", "show@2", "end@2", "after@3"}));
}

TEST_F(CoroutineUtilsTest, ThenCoroutineRunsTheRoutineOnItsOwnOwner) {
    // The composed routine dies with its owner; the started one lives on with its own.
    const RoutineHandle composed = world->routines().StartRoutine(
        *owner, CoroutineUtils::ThenCoroutine(Step(&journal, "a"), *other, Step(&journal, "b")));
    Frames(1);
    // By now "b" has been started on the other object. Switching off the first owner stops the
    // composed routine, while b2 still arrives in frame 2.
    ownerObject->SetActive(false);
    Frames(2);
    EXPECT_FALSE(world->routines().IsRunning(composed));
    EXPECT_EQ(journal.lines, (Lines{"a1@0", "a2@1", "b1@1", "b2@2"}));
}

TEST_F(CoroutineUtilsTest, ThenCoroutineGoesOnWhenTheStartedRoutineIsStoppedWithItsOwner) {
    Run(CoroutineUtils::ThenCoroutine(Step(&journal, "a"), *other, Step(&journal, "b")));
    Frames(1);
    world->DestroyImmediate(otherObject);
    Frames(2);
    // There is no b2, because its owner was destroyed after b1. The composed routine stops waiting
    // for it and ends in the next frame.
    EXPECT_EQ(journal.lines, (Lines{"a1@0", "a2@1", "b1@1", "end@2"}));
}

TEST_F(CoroutineUtilsTest, ThenCoroutineWithAnOwnerDestroyedBeforehandEndsWithAnError) {
    Run(CoroutineUtils::ThenCoroutine(TENTH, *other, Step(&journal, "b")));
    world->DestroyImmediate(otherObject);
    Frames(8);
    // The destroyed owner is noticed when the wait is over and the routine should start, at frame
    // 6. The composed routine then reports it and ends normally, so the watcher still marks the
    // end.
    EXPECT_EQ(journal.lines, (Lines{"end@6"}));
    EXPECT_EQ(errors, (Lines{"[CoroutineUtils] The owner of the routine to start has been destroyed"}));
}

// Empty steps are refused while composing, before anything is started. The valid steps passed
// beside them must not run either, so the journal stays empty.
TEST_F(CoroutineUtilsTest, MissingStepsAreRaisedErrors) {
    EXPECT_THROW((void)CoroutineUtils::Then(Routine{}, Step(&journal, "b")), std::invalid_argument);
    EXPECT_THROW((void)CoroutineUtils::Then(Step(&journal, "a"), Routine{}), std::invalid_argument);
    EXPECT_THROW((void)CoroutineUtils::Then(Step(&journal, "a"), Action{}), std::invalid_argument);
    EXPECT_THROW((void)CoroutineUtils::Then(Action{}, TENTH), std::invalid_argument);
    EXPECT_THROW((void)CoroutineUtils::Then(Call(&journal, "c"), Action{}), std::invalid_argument);
    EXPECT_THROW((void)CoroutineUtils::Then(TENTH, Action{}), std::invalid_argument);
    EXPECT_THROW((void)CoroutineUtils::Repeat(Action{}, 0.1f, 1), std::invalid_argument);
    EXPECT_THROW((void)CoroutineUtils::ThenCoroutine(TENTH, *other, Routine{}), std::invalid_argument);
    EXPECT_TRUE(journal.lines.empty());
}

TEST_F(CoroutineUtilsTest, RestartingAComposedRoutineIsReportedAsAnError) {
    Run(AwaitsTwice(CoroutineUtils::Then(Step(&journal, "a"), Call(&journal, "c"))));
    Frames(2);
    // The first await runs through as usual. The second adds no marks, and the awaiting routine
    // ends in the same frame.
    EXPECT_EQ(journal.lines, (Lines{"a1@0", "a2@1", "c@1", "end@1"}));
    EXPECT_EQ(errors, (Lines{"[Routine] Restarting a routine is not supported"}));

    Routine once = CoroutineUtils::Then(Call(&journal, "e"), TENTH);
    Run(AwaitsGiven(&once));
    // Here the routine was already started through the pointer. Composing with it throws at the
    // call, whereas awaiting it again inside a routine is reported in the error list.
    EXPECT_THROW((void)CoroutineUtils::Then(std::move(once), TENTH), std::logic_error);
}
