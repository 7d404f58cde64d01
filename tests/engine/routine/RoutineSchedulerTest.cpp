/*
 * Checks when the scheduler resumes a routine, what ends it and when its coroutine frame is
 * destroyed. Small coroutines append marks to the shared journal with the current frame number,
 * and the tests compare the lines, so order and timing are checked together. A start runs the
 * routine up to its first wait before it returns, so marks made ahead of the first Frames call
 * carry @0. Flags set by FrameSentinel locals show when a coroutine frame is gone, while handles
 * and Count show whether the scheduler still holds the routine.
 */
#include <gtest/gtest.h>
#include <stdexcept>
#include <string>
#include <vector>
#include "RoutineFixture.h"

using namespace engine;
using Lines = std::vector<std::string>;

namespace {

class RoutineSchedulerTest : public RoutineFixture {};

long long FrameNow() { return World::Current().time().frameCount; }

// The name is taken by value so that the coroutine frame holds its own copy; a reference to a
// caller's temporary would dangle after the first wait.
Routine MarkThenWait(Journal* j, std::string name, WaitInstruction wait) {
    j->Mark(name + ":begin");
    co_await wait;
    j->Mark(name + ":end");
}

// Has no end of its own, so its sentinel fires only when something outside destroys the coroutine
// frame.
Routine Forever(Journal* j, std::string name, bool* destroyed) {
    FrameSentinel sentinel{destroyed};
    for (;;) {
        j->Mark(name);
        co_await NextFrame{};
    }
}

Routine EndOfFrameLoop(Journal* j, int times) {
    for (int i = 0; i < times; ++i) {
        co_await WaitForEndOfFrame{};
        j->Mark("eof");
    }
}

// Takes a pointer because the handle may be assigned after this routine starts; the first
// NextFrame puts off reading it until the test has filled it in.
Routine WaitsFor(Journal* j, const RoutineHandle* target, std::string name) {
    co_await NextFrame{};
    j->Mark(name + ":waits");
    co_await *target;
    j->Mark(name + ":done");
}

} // namespace

// ------------------------------------------------------------------ timed waits

struct TimedCase {
    float seconds;
    long long frame; // the frame it resumes in, started between frames 0 and 1
};

class RoutineTimedWait : public RoutineFixture, public ::testing::WithParamInterface<TimedCase> {};

TEST_P(RoutineTimedWait, ResumesAtTheFirstFrameWhoseGameTimeReachesTheWait) {
    Start(MarkThenWait(&journal, "w", WaitForSeconds{GetParam().seconds}));
    Frames(40);
    EXPECT_EQ(journal.lines, (Lines{"w:begin@0", "w:end@" + std::to_string(GetParam().frame)}));
}

// Steps are 1/60 s, so 0.51 s is 30.6 frames and the wait ends in frame 31. Zero and negative
// waits still suspend and resume in frame 1.
INSTANTIATE_TEST_SUITE_P(Waits, RoutineTimedWait,
                         ::testing::Values(TimedCase{0.5f, 30}, TimedCase{0.25f, 15}, TimedCase{1.0f / 60.0f, 1},
                                           TimedCase{0.51f, 31}, TimedCase{0.0f, 1}, TimedCase{-1.0f, 1}));

// The time step of frame 3 itself must not count towards the wait: 30 frames after frame 3 give
// frame 33, not 32.
TEST_F(RoutineSchedulerTest, TimedWaitBegunInAFrameHookCountsFromThatFrame) {
    owner->onFrame = [&] {
        if (FrameNow() == 3) Start(MarkThenWait(&journal, "w", WaitForSeconds{0.5f}));
    };
    Frames(40);
    EXPECT_EQ(journal.lines, (Lines{"w:begin@3", "w:end@33"}));
}

TEST_F(RoutineSchedulerTest, GameTimeWaitsHoldAtTimeScaleZeroWhileRealTimeWaitsRun) {
    world->time().timeScale = 0;
    Start(MarkThenWait(&journal, "game", WaitForSeconds{0.5f}));
    Start(MarkThenWait(&journal, "real", WaitForSecondsRealtime{0.5f}));
    Frames(100);
    EXPECT_EQ(journal.lines, (Lines{"game:begin@0", "real:begin@0", "real:end@30"}));

    // The game wait has gained nothing in 100 stopped frames, so its full 30 frames still lie
    // ahead and it ends in frame 130.
    world->time().timeScale = 1;
    Frames(30);
    EXPECT_TRUE(journal.Has("game:end@130"));
    EXPECT_EQ(routines().Count(), 0u);
}

// ------------------------------------------------------- frame and end-of-frame

TEST_F(RoutineSchedulerTest, EndOfFrameWaitResumesInTheSameFrameAfterTheFrameHooks) {
    // The routine starts in a frame hook, and its end must come after the after-frame hook of that
    // same frame, which is why after@2 stands between its two marks.
    owner->onFrame = [&] {
        if (FrameNow() == 2) Start(MarkThenWait(&journal, "w", WaitForEndOfFrame{}));
    };
    owner->onAfterFrame = [&] { journal.Mark("after"); };
    Frames(3);
    EXPECT_EQ(journal.lines, (Lines{"after@1", "w:begin@2", "after@2", "w:end@2", "after@3"}));
}

TEST_F(RoutineSchedulerTest, EndOfFrameWaitBegunAtTheEndOfAFrameWaitsForTheNextOne) {
    Start(EndOfFrameLoop(&journal, 3));
    Frames(5);
    EXPECT_EQ(journal.lines, (Lines{"eof@1", "eof@2", "eof@3"}));
}

// The routine pass of frame 2 comes after this hook and must pass over the new routine; resuming
// it there would give n:end@2.
TEST_F(RoutineSchedulerTest, NextFrameResumesAfterTheNextFramesHooks) {
    owner->onFrame = [&] {
        journal.Mark("hook");
        if (FrameNow() == 2) Start(MarkThenWait(&journal, "n", NextFrame{}));
    };
    Frames(3);
    EXPECT_EQ(journal.lines, (Lines{"hook@1", "hook@2", "n:begin@2", "hook@3", "n:end@3"}));
}

// ------------------------------------------------------------ owner going away

enum class OwnerLoss { DestroyObject, DestroyObjectNow, Deactivate, DeactivateParent, Disable, DestroyComponent };

struct LossCase {
    const char* name;
    OwnerLoss loss;
    long long lastFrame; // the loss happens between frames 2 and 3
};

class RoutineOwnerLoss : public RoutineFixture, public ::testing::WithParamInterface<LossCase> {};

// The owner sits on a child object, so that losing the parent is tested apart from losing the
// object itself. The bystander belongs to another object and must keep running.
TEST_P(RoutineOwnerLoss, StopsTheRoutineAndDestroysItsFrame) {
    GameObject* parent = GameObject::Create("Parent");
    GameObject* child = GameObject::Create("Child", parent);
    auto* lost = child->AddComponent<RoutineOwner>();
    bool* lostDestroyed = NewFlag();
    bool* bystanderDestroyed = NewFlag();
    const RoutineHandle h = routines().StartRoutine(*lost, Forever(&journal, "lost", lostDestroyed));
    Start(Forever(&journal, "bystander", bystanderDestroyed));
    Frames(2);

    switch (GetParam().loss) {
    case OwnerLoss::DestroyObject: world->Destroy(child); break;
    case OwnerLoss::DestroyObjectNow: world->DestroyImmediate(child); break;
    case OwnerLoss::Deactivate: child->SetActive(false); break;
    case OwnerLoss::DeactivateParent: parent->SetActive(false); break;
    case OwnerLoss::Disable: lost->SetEnabled(false); break;
    case OwnerLoss::DestroyComponent: world->Destroy(lost); break;
    }
    Frames(3);
    // Turning the owner back on does not bring a stopped routine back.
    if (GetParam().loss == OwnerLoss::Deactivate) child->SetActive(true);
    if (GetParam().loss == OwnerLoss::DeactivateParent) parent->SetActive(true);
    if (GetParam().loss == OwnerLoss::Disable) lost->SetEnabled(true);
    Frames(2);

    std::string last;
    // rfind with position 0 matches only at the start of the line, so this keeps the last mark of
    // the lost routine and skips the bystander's.
    for (const auto& l : journal.lines)
        if (l.rfind("lost@", 0) == 0) last = l;
    EXPECT_EQ(last, "lost@" + std::to_string(GetParam().lastFrame));
    EXPECT_TRUE(*lostDestroyed);
    EXPECT_FALSE(routines().IsRunning(h));
    EXPECT_TRUE(journal.Has("bystander@7"));
    EXPECT_FALSE(*bystanderDestroyed);
    EXPECT_EQ(routines().Count(), 1u);
}

INSTANTIATE_TEST_SUITE_P(Losses, RoutineOwnerLoss,
                         ::testing::Values(LossCase{"DestroyObject", OwnerLoss::DestroyObject, 2},
                                           LossCase{"DestroyObjectNow", OwnerLoss::DestroyObjectNow, 2},
                                           LossCase{"Deactivate", OwnerLoss::Deactivate, 2},
                                           LossCase{"DeactivateParent", OwnerLoss::DeactivateParent, 2},
                                           LossCase{"Disable", OwnerLoss::Disable, 2},
                                           LossCase{"DestroyComponent", OwnerLoss::DestroyComponent, 2}),
                         [](const auto& c) { return std::string(c.param.name); });

struct RefusedCase {
    const char* name;
    bool deactivate;
    bool disable;
};

class RoutineRefusedOwner : public RoutineFixture, public ::testing::WithParamInterface<RefusedCase> {};

// A refused start hands back a null handle and logs one error instead of throwing. The body is not
// entered, so even the w:begin mark is missing.
TEST_P(RoutineRefusedOwner, StartIsLoggedAndTheRoutineNeverRuns) {
    if (GetParam().deactivate) ownerObject->SetActive(false);
    if (GetParam().disable) owner->SetEnabled(false);
    const RoutineHandle h = Start(MarkThenWait(&journal, "w", NextFrame{}));
    Frames(2);
    EXPECT_TRUE(h.IsNull());
    EXPECT_TRUE(journal.lines.empty());
    EXPECT_EQ(routines().Count(), 0u);
    EXPECT_EQ(errors,
              (Lines{"[RoutineScheduler] Routine could not be started because the game object \"Owner\" is "
                     "inactive or its component is disabled"}));
}

INSTANTIATE_TEST_SUITE_P(Owners, RoutineRefusedOwner,
                         ::testing::Values(RefusedCase{"InactiveObject", true, false},
                                           RefusedCase{"DisabledBehaviour", false, true}),
                         [](const auto& c) { return std::string(c.param.name); });

// ------------------------------------------------------------------- failures

namespace {

Routine ThrowsAfterAFrame(Journal* j) {
    j->Mark("thrower");
    co_await NextFrame{};
    throw std::runtime_error("[Test] routine step failed");
}

// The co_return is not reached but makes this function a coroutine; without it the exception would
// leave the call itself, before the scheduler had a routine to run.
Routine ThrowsAtOnce() {
    throw std::runtime_error("[Test] failed before any wait");
    co_return;
}

} // namespace

TEST_F(RoutineSchedulerTest, AThrowingRoutineIsLoggedAndEndsWhileTheFrameGoesOn) {
    bool* destroyed = NewFlag();
    owner->onFrame = [&] { journal.Mark("hook"); };
    const RoutineHandle thrower = Start(ThrowsAfterAFrame(&journal));
    Start(Forever(&journal, "other", destroyed));
    const RoutineHandle atOnce = Start(ThrowsAtOnce());
    Frames(3);

    // ThrowsAtOnce was started last but fails inside its Start, before frame 1, so its error comes
    // first. The other routine follows the thrower in the pass and still gets its mark in frame 1.
    EXPECT_EQ(errors, (Lines{"[Test] failed before any wait", "[Test] routine step failed"}));
    EXPECT_FALSE(routines().IsRunning(thrower));
    EXPECT_FALSE(routines().IsRunning(atOnce));
    EXPECT_EQ(journal.lines,
              (Lines{"thrower@0", "other@0", "hook@1", "other@1", "hook@2", "other@2", "hook@3", "other@3"}));
    EXPECT_EQ(routines().Count(), 1u);
}

TEST_F(RoutineSchedulerTest, StartingAnEmptyRoutineIsARaisedError) {
    EXPECT_THROW(Start(Routine{}), std::logic_error);
    Routine r = MarkThenWait(&journal, "w", NextFrame{});
    Start(std::move(r));
    // The first start moved the coroutine out of r, so this one sees an empty routine, just like
    // Routine{} above.
    EXPECT_THROW(Start(std::move(r)), std::logic_error);
}

// -------------------------------------------------- starting and stopping inside

namespace {

Routine StartsAnother(Journal* j, Component* owner) {
    co_await NextFrame{};
    j->Mark("a0");
    StartRoutine(*owner, MarkThenWait(j, "b", NextFrame{}));
    j->Mark("a1");
    co_await NextFrame{};
    j->Mark("a2");
}

// Goes on looping after it has stopped its target, so the stoppers still count as running at the
// end of a test.
Routine StopsAt(Journal* j, const RoutineHandle* target, long long frame, std::string name) {
    for (;;) {
        co_await NextFrame{};
        if (FrameNow() != frame) continue;
        j->Mark(name);
        StopRoutine(*target);
    }
}

// A coroutine frame must not be destroyed while it executes, so the body runs on to its next wait
// and the frame goes there. The handle already reads as not running in between.
Routine StopsItself(Journal* j, const RoutineHandle* self, bool* destroyed) {
    FrameSentinel sentinel{destroyed};
    co_await NextFrame{};
    StopRoutine(*self);
    j->Mark(World::Current().routines().IsRunning(*self) ? "still-running" : "stopped");
    co_await NextFrame{};
    j->Mark("never");
}

Routine DestroysItsOwner(Journal* j, GameObject* object, bool* destroyed) {
    FrameSentinel sentinel{destroyed};
    co_await NextFrame{};
    DestroyImmediate(object);
    j->Mark("destroyed-owner");
    co_await NextFrame{};
    j->Mark("never");
}

} // namespace

// b begins inside the StartRoutine call, between a0 and a1, but the pass already running must not
// resume it. In frame 2 it comes after a, which was started first.
TEST_F(RoutineSchedulerTest, ARoutineStartedInsideARoutineRunsAtOnceAndResumesNextFrame) {
    Start(StartsAnother(&journal, owner));
    Frames(3);
    EXPECT_EQ(journal.lines, (Lines{"a0@1", "b:begin@1", "a1@1", "a2@2", "b:end@2"}));
}

TEST_F(RoutineSchedulerTest, ARoutineStoppedByAnotherNeverResumesAgain) {
    RoutineHandle earlyVictim, lateVictim;
    bool* earlyDestroyed = NewFlag();
    bool* lateDestroyed = NewFlag();
    // Start order is pass order: early runs in frame 1 before stop-early gets its turn and so
    // leaves early@1, while late is stopped before its own turn.
    earlyVictim = Start(Forever(&journal, "early", earlyDestroyed));
    Start(StopsAt(&journal, &lateVictim, 1, "stop-late"));
    lateVictim = Start(Forever(&journal, "late", lateDestroyed));
    Start(StopsAt(&journal, &earlyVictim, 1, "stop-early"));
    Frames(3);
    // The late victim comes after its stopper in the pass: it must not run at frame 1.
    EXPECT_EQ(journal.lines, (Lines{"early@0", "late@0", "early@1", "stop-late@1", "stop-early@1"}));
    EXPECT_TRUE(*earlyDestroyed);
    EXPECT_TRUE(*lateDestroyed);
    EXPECT_EQ(routines().Count(), 2u);
}

TEST_F(RoutineSchedulerTest, ARoutineStoppingItselfRunsToItsNextWaitAndEnds) {
    bool* destroyed = NewFlag();
    RoutineHandle self;
    // self is still null while Start runs the body to its first wait; the body reads it in frame
    // 1, after the assignment.
    self = Start(StopsItself(&journal, &self, destroyed));
    Frames(1);
    EXPECT_TRUE(*destroyed);
    Frames(2);
    EXPECT_EQ(journal.lines, (Lines{"stopped@1"}));
    EXPECT_EQ(routines().Count(), 0u);
}

TEST_F(RoutineSchedulerTest, ARoutineMayDestroyItsOwnObjectWhileItRuns) {
    bool* destroyed = NewFlag();
    Start(DestroysItsOwner(&journal, ownerObject, destroyed));
    Frames(3);
    EXPECT_EQ(journal.lines, (Lines{"destroyed-owner@1"}));
    EXPECT_TRUE(*destroyed);
    EXPECT_EQ(routines().Count(), 0u);
    EXPECT_TRUE(errors.empty());
}

TEST_F(RoutineSchedulerTest, StaleHandlesNeverNameTheRoutineThatReusesTheirSlot) {
    const RoutineHandle ended = Start(MarkThenWait(&journal, "a", WaitForSeconds{0}));
    Frames(1);
    bool* destroyed = NewFlag();
    const RoutineHandle reused = Start(Forever(&journal, "b", destroyed));
    // The ended routine gave up its slot, so the new one gets the same index. The old handle must
    // still be told apart, and stopping through it must change nothing.
    EXPECT_EQ(reused.index, ended.index);
    EXPECT_FALSE(routines().IsRunning(ended));
    routines().StopRoutine(ended);
    EXPECT_TRUE(routines().IsRunning(reused));
    EXPECT_FALSE(*destroyed);
}

TEST_F(RoutineSchedulerTest, ClearingAndTheWorldsEndDestroyEveryFrame) {
    bool* first = NewFlag();
    bool* second = NewFlag();
    Start(Forever(&journal, "a", first));
    routines().Clear();
    EXPECT_TRUE(*first);
    Start(Forever(&journal, "b", second));
    // The flag can be read after the world is gone because it belongs to the fixture.
    world.reset();
    EXPECT_TRUE(*second);
}

// ---------------------------------------------------------------- handle waits

TEST_F(RoutineSchedulerTest, AwaitingAHandleContinuesInThePassTheTargetEnds) {
    // The target lasts 5 frames. early was started before it and comes earlier in the pass, yet
    // must also go on in frame 5; checking it just at its own turn would delay it to frame 6.
    RoutineHandle target;
    Start(WaitsFor(&journal, &target, "early"));
    target = Start(MarkThenWait(&journal, "t", WaitForSeconds{5.0f / 60.0f}));
    Start(WaitsFor(&journal, &target, "late"));
    Frames(6);
    EXPECT_EQ(journal.lines,
              (Lines{"t:begin@0", "early:waits@1", "late:waits@1", "t:end@5", "early:done@5", "late:done@5"}));
}

TEST_F(RoutineSchedulerTest, AwaitingAnEndedStoppedOrNullHandleGoesOn) {
    bool* destroyed = NewFlag();
    const RoutineHandle ended = Start(MarkThenWait(&journal, "e", NextFrame{}));
    const RoutineHandle stopped = Start(Forever(&journal, "s", destroyed));
    const RoutineHandle none;
    // e was started first and ends in frame 1 before these waiters run. Ended and null handles let
    // a waiter go on without suspending until another frame.
    Start(WaitsFor(&journal, &ended, "on-ended"));
    Start(WaitsFor(&journal, &stopped, "on-stopped"));
    Start(WaitsFor(&journal, &none, "on-null"));
    Frames(2);
    // The frame count is still 2 here, so a waiter resumed inside StopRoutine would write done@2.
    // It has to wait for the pass of frame 3.
    routines().StopRoutine(stopped);
    Frames(1);
    EXPECT_TRUE(journal.Has("on-ended:done@1"));
    EXPECT_TRUE(journal.Has("on-null:done@1"));
    EXPECT_FALSE(journal.Has("on-stopped:done@2"));
    EXPECT_TRUE(journal.Has("on-stopped:done@3"));
}

TEST_F(RoutineSchedulerTest, AwaitingItsOwnHandleIsAnError) {
    RoutineHandle self;
    self = Start(WaitsFor(&journal, &self, "self"));
    Frames(2);
    EXPECT_EQ(errors, (Lines{"[Routine] A routine cannot wait for its own end"}));
    EXPECT_EQ(routines().Count(), 0u);
}
