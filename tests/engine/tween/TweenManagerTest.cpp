/*
 * Drives tweens, delayed calls and loops through a test world frame by frame and checks the
 * written values, callback counts and handle states. A typical test creates tweens, advances with
 * Frames and compares the result with a value worked out from 60 frames per second. Creation runs
 * no step, so a callback may capture a Tween variable by reference that is assigned only when the
 * whole call chain returns. Several tests depend on tweens being stepped in the order they were
 * created. The last section runs pairs of equal tweens, one with an update callback and one
 * without, and demands identical results.
 */
#include <algorithm>
#include <array>
#include <chrono>
#include <stdexcept>
#include <vector>
#include "engine/core/World.h"
#include "engine/tween/LoopWrap.h"
#include "engine/tween/Tweens.h"
#include "TweenFixture.h"

using namespace engine;

namespace {
class TweenManagerTest : public TweenFixture {};

// Compares component by component, so a failure names the axis that is off.
void ExpectNear(Vector3 a, Vector3 b, float tolerance = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, tolerance);
    EXPECT_NEAR(a.y, b.y, tolerance);
    EXPECT_NEAR(a.z, b.z, tolerance);
}
} // namespace

// ---------------------------------------------------------------- start, end, delay

TEST_F(TweenManagerTest, StartValueIsReadAtTheFirstStepNotAtCreation) {
    // Two different values tell the two moments apart: from 4 the halfway point is 4 + 6 * 0.5 =
    // 7, while a start read at creation would give 2 + 8 * 0.5 = 6.
    value = 2;
    Tween t = AnimateValue(10, 1);
    EXPECT_EQ(writes, 0) << "creating a tween moves nothing";
    value = 4; // changed between creation and the first step: this is the start
    Frames(30);
    EXPECT_NEAR(value, 7, 1e-4f);
    Frames(30);
    // The end is compared exactly, because the last step must land on the end value itself and not
    // merely close to it.
    EXPECT_EQ(value, 10);
    EXPECT_FALSE(t.IsActive()) << "a finished tween is killed";
}

TEST_F(TweenManagerTest, DurationZeroLandsAtTheNextStepNotInsideTheCall) {
    struct Case {
        float duration, delay;
    };
    // Negative durations and delays behave as zero, so all three cases land on the first step.
    for (Case c : {Case{0, 0}, Case{-1, 0}, Case{0, -3}}) {
        SCOPED_TRACE(testing::Message() << "duration " << c.duration << " delay " << c.delay);
        value = 0;
        int completions = 0;
        AnimateValue(1, c.duration).SetDelay(c.delay).OnComplete([&] { ++completions; });
        EXPECT_EQ(value, 0);
        Frames(1);
        EXPECT_EQ(value, 1);
        EXPECT_EQ(completions, 1);
        // Two more frames show that a landed tween neither runs nor completes a second time.
        Frames(2);
        EXPECT_EQ(completions, 1);
    }
}

TEST_F(TweenManagerTest, DurationZeroLandsEvenWhileGameTimeIsFrozen) {
    // At time scale 0 a frame adds no game time, so landing must not depend on elapsed time
    // growing past zero.
    world->time().timeScale = 0;
    AnimateValue(1, 0);
    Frames(1);
    EXPECT_EQ(value, 1);
}

TEST_F(TweenManagerTest, DelayHoldsTheTweenAndItsStartValue) {
    Tween t = AnimateValue(1, 0.5f).SetDelay(0.5f);
    // The 0.5 s delay is 30 frames long, so one frame of it is left after these 29. The tween
    // counts as playing while it waits.
    Frames(29);
    EXPECT_EQ(writes, 0);
    EXPECT_TRUE(t.IsPlaying());
    value = 0.5f; // set during the delay: becomes the start value
    // One frame ends the delay and 15 run the tween, which is 0.25 s of 0.5 s. From the new start
    // that gives 0.5 + 0.5 * 0.5 = 0.75.
    Frames(16);
    EXPECT_NEAR(value, 0.75f, 1e-4f);
    Frames(15);
    EXPECT_EQ(value, 1);
}

TEST_F(TweenManagerTest, DefaultEaseIsOutQuad) {
    // AnimateValue would set a linear ease, so the tween is made directly. Out-quad at half time
    // is 1 - (1 - 0.5)^2 = 0.75.
    tweens().To([this] { return value; }, [this](float v) { value = v; }, 1.0f, 1.0f);
    Frames(30);
    EXPECT_NEAR(value, 0.75f, 1e-4f);
}

// ---------------------------------------------------------------- loops

TEST_F(TweenManagerTest, RestartAndYoyoLoopsOverTime) {
    // Each sample gives the frame counted from the start and the value expected there for either
    // loop type. Frame 60 is the boundary between cycles: restart has already wrapped to 0 while
    // yoyo stands at its far end. Frame 120 ends the last cycle, where restart stays on 1 instead
    // of wrapping and yoyo is back at 0.
    struct Sample {
        int frame;
        float restart, yoyo;
    };
    // Linear 0 -> 1 over 1 s, two cycles.
    const Sample samples[] = {
        {15, 0.25f, 0.25f}, {30, 0.5f, 0.5f}, {60, 0.0f, 1.0f}, {75, 0.25f, 0.75f}, {90, 0.5f, 0.5f}, {120, 1.0f, 0.0f},
    };
    for (LoopType type : {LoopType::Restart, LoopType::Yoyo}) {
        SCOPED_TRACE(type == LoopType::Restart ? "restart" : "yoyo");
        // The restart run leaves 1 behind, and the yoyo tween would take that as its start value
        // on its first step.
        value = 0;
        int stepCompletes = 0, completes = 0;
        Tween t = AnimateValue(1, 1).SetLoops(2, type).OnStepComplete([&] { ++stepCompletes; }).OnComplete([&] {
            ++completes;
        });
        // Duration covers all cycles: two of 1 s each.
        EXPECT_EQ(t.Duration(), 2.0f);
        int frame = 0;
        for (const Sample& s : samples) {
            // Sample frames are absolute, so only the difference from the previous sample is
            // advanced.
            Frames(s.frame - frame);
            frame = s.frame;
            EXPECT_NEAR(value, type == LoopType::Restart ? s.restart : s.yoyo, 1e-4f) << "frame " << s.frame;
        }
        // The final cycle counts as a step completion too, which makes two of them beside the
        // single completion.
        EXPECT_EQ(stepCompletes, 2);
        EXPECT_EQ(completes, 1);
        EXPECT_FALSE(t.IsActive());
    }
}

TEST_F(TweenManagerTest, ForeverLoopNeverCompletesUntilKilled) {
    int completes = 0;
    Tween t = AnimateValue(1, 0.5f).SetLoops(-1, LoopType::Yoyo).OnComplete([&] { ++completes; });
    EXPECT_TRUE(std::isinf(t.Duration()));
    // 600 frames are 10 s, or 20 swings of 0.5 s.
    Frames(600);
    EXPECT_TRUE(t.IsPlaying());
    EXPECT_EQ(t.CompletedLoops(), 20);
    EXPECT_NEAR(value, 0, 1e-4f) << "an even number of half-second swings ends at the start";
    // A quarter second is half of a forward swing, so the value is 0.5 when the tween is killed,
    // and it must stay there.
    Frames(15);
    EXPECT_NEAR(value, 0.5f, 1e-4f);
    t.Kill();
    Frames(30);
    EXPECT_NEAR(value, 0.5f, 1e-4f);
    EXPECT_EQ(completes, 0);
}

TEST_F(TweenManagerTest, SeveralCyclesInOneStepWrapByTheRemainderAndCallEachEnd) {
    // 5 ms cycles, 1/60 s frames: three cycles end in the first frame.
    int stepCompletes = 0;
    Tween t = AnimateValue(1, 0.005f).SetLoops(-1).OnStepComplete([&] { ++stepCompletes; });
    Frames(1);
    EXPECT_EQ(t.CompletedLoops(), 3);
    EXPECT_EQ(stepCompletes, 3);
    // The frame lasts about 0.01667 s and three cycles use 0.015 s. The remaining 0.00167 s is a
    // third of the next cycle, so the value is about 0.333.
    EXPECT_NEAR(value, (1.0f / 60 - 0.015f) / 0.005f, 1e-3f);
}

// A frame holds about 1.7e18 cycles of 1e-20 s, far more than an int can count or a loop can walk
// through one by one. The step must therefore work out its position directly, cap the callbacks
// and keep the loop count from overflowing.
TEST_F(TweenManagerTest, TinyCyclesEndTheirStepAtOnce) {
    struct Case {
        const char* name;
        int loops;
        LoopType type;
        bool delayedCall;
    };
    const Case cases[] = {
        {"restart forever", -1, LoopType::Restart, false},
        {"yoyo forever", -1, LoopType::Yoyo, false},
        {"yoyo, a billion loops", 1000000000, LoopType::Yoyo, false},
        {"looping delayed call", -1, LoopType::Restart, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Forever loops of the previous case are still running and count into variables of a loop
        // pass that has ended, so they must go before the next step.
        tweens().KillAll();
        value = 0;
        int cycleCalls = 0, completes = 0;
        Tween t = c.delayedCall ? tweens().DelayedCall(1e-20f, [&] { ++cycleCalls; })
                                : AnimateValue(1, 1e-20f).OnStepComplete([&] { ++cycleCalls; });
        t.SetLoops(c.loops, c.type);
        // A delayed call's own function is what CompletionCallback() returns, so completions are
        // counted apart only for the value tweens.
        if (!c.delayedCall) t.OnComplete([&] { ++completes; });
        const auto began = std::chrono::steady_clock::now();
        Frames(3);
        // The time limit catches an implementation that visits the cycles one at a time.
        EXPECT_LT(std::chrono::steady_clock::now() - began, std::chrono::seconds(1));
        EXPECT_GE(value, 0);
        EXPECT_LE(value, 1);
        EXPECT_GT(cycleCalls, 0);
        EXPECT_LE(cycleCalls, 3 * LoopWrap::MAX_CYCLE_CALLS_PER_STEP) << "each step ends a bounded number of calls";
        // A billion cycles of 1e-20 s add up to 1e-11 s, so the finite case completes within its
        // first frame even though most of its cycle ends are never reported.
        if (c.loops > 0) {
            EXPECT_EQ(completes, 1);
            EXPECT_FALSE(t.IsActive());
        } else {
            EXPECT_TRUE(t.IsPlaying());
            EXPECT_GE(t.CompletedLoops(), 0) << "the count of a forever loop never overflows";
        }
    }
}

// ---------------------------------------------------------------- time

TEST_F(TweenManagerTest, DelayedCallFollowsGameTimeUnlessAskedForRealTime) {
    int gameCalls = 0, realCalls = 0;
    world->time().timeScale = 0;
    tweens().DelayedCall(0.5f, [&] { ++gameCalls; });
    // The last argument selects real time, which goes on while the time scale is 0.
    tweens().DelayedCall(
        0.5f, [&] { ++realCalls; }, true);
    // 0.5 s is 30 frames, so the call is due on the next frame and not on this one.
    Frames(29);
    EXPECT_EQ(realCalls, 0);
    Frames(1);
    EXPECT_EQ(realCalls, 1) << "0.5 s of real time";
    Frames(120);
    EXPECT_EQ(gameCalls, 0) << "game time is stopped";
    EXPECT_EQ(realCalls, 1);
    world->time().timeScale = 1;
    // The stopped frames added nothing to the game-time call, so it still needs its full 30
    // frames.
    Frames(30);
    EXPECT_EQ(gameCalls, 1);
}

TEST_F(TweenManagerTest, ScaledGameTimeSlowsTweens) {
    world->time().timeScale = 0.5f;
    AnimateValue(1, 1);
    // 60 frames at half speed are 0.5 s of game time, half of the tween.
    Frames(60);
    EXPECT_NEAR(value, 0.5f, 1e-4f);
}

TEST_F(TweenManagerTest, LoopingDelayedCallFiresEveryCycleAndKeepsItsCallback) {
    int calls = 0;
    // The callback is kept in a named Callback so that it can be compared later with the one the
    // manager holds.
    Callback<> callback = [&] { ++calls; };
    Tween timer = tweens().DelayedCall(0.25f, callback).SetLoops(-1);
    // One second holds four cycles of 0.25 s. The callback must stay in place after each firing,
    // or the later cycles would have nothing to call.
    Frames(60);
    EXPECT_EQ(calls, 4);
    ASSERT_NE(timer.CompletionCallback(), nullptr);
    EXPECT_TRUE(*timer.CompletionCallback() == callback) << "found again by callback identity";
    EXPECT_TRUE(*tweens().CompletionCallback(timer) == callback);
    timer.Kill();
    // Once the tween is dead the lookup yields null, so callers have to test the pointer before
    // they dereference it.
    EXPECT_EQ(timer.CompletionCallback(), nullptr);
    Frames(60);
    EXPECT_EQ(calls, 4);
}

// A negative wait is treated as zero: the call fires in the next step and not inside DelayedCall.
TEST_F(TweenManagerTest, NegativeDelayedCallFiresAtTheNextStep) {
    int calls = 0;
    tweens().DelayedCall(-2, [&] { ++calls; });
    EXPECT_EQ(calls, 0);
    Frames(1);
    EXPECT_EQ(calls, 1);
}

// ---------------------------------------------------------------- owners and dead objects

TEST_F(TweenManagerTest, KillOfOwnerStopsItsTweensWithoutCompletion) {
    GameObject* a = MakeObject("A");
    GameObject* b = MakeObject("B");
    int completes = 0;
    float other = 0;
    // SetTarget takes the owner as a pointer here and as a reference below, and both forms must
    // register the same owner.
    AnimateValue(1, 1).SetTarget(a).OnComplete([&] { ++completes; });
    tweens().DelayedCall(0.5f, [&] { ++completes; }).SetTarget(*a);
    tweens().To([&] { return other; }, [&](float v) { other = v; }, 1.0f, 1.0f).SetTarget(b);
    Frames(6);
    const float stopped = value;
    // The result counts what was killed: the value tween and the delayed call.
    EXPECT_EQ(tweens().KillOf(*a), 2);
    EXPECT_FALSE(tweens().IsTweening(*a));
    EXPECT_TRUE(tweens().IsTweening(*b));
    // 90 frames are long enough for the delayed call at 0.5 s and the 1 s tween to have finished
    // had they survived, and for the tween of the other owner to reach its end.
    Frames(90);
    EXPECT_EQ(value, stopped);
    EXPECT_EQ(completes, 0);
    EXPECT_EQ(other, 1) << "another owner's tween is untouched";
    // Killing again finds nothing, because dead tweens no longer count for their owner.
    EXPECT_EQ(tweens().KillOf(*a), 0);
}

TEST_F(TweenManagerTest, KillOfWithCompleteWritesTheEndAndCallsCompletion) {
    GameObject* a = MakeObject();
    int completes = 0;
    AnimateValue(8, 1).SetTarget(a).OnComplete([&] { ++completes; });
    Frames(3);
    // With the second argument set, the end value and the completion callback both happen inside
    // this call, without another frame.
    EXPECT_EQ(tweens().KillOf(*a, true), 1);
    EXPECT_EQ(value, 8);
    EXPECT_EQ(completes, 1);
}

TEST_F(TweenManagerTest, TransformShorthandsAreOwnedByTheTransform) {
    GameObject* go = MakeObject();
    Transform& t = go->transform();
    tweens().Move(t, {1, 2, 3}, 1);
    tweens().Scale(t, 2, 1);
    // No SetTarget was called, so the owner found here is the transform that the shorthand was
    // given.
    EXPECT_TRUE(tweens().IsTweening(t));
    // The static facade reaches the same manager as tweens(), so it finds both the move and the
    // scale.
    EXPECT_EQ(Tweens::KillOf(t), 2);
}

TEST_F(TweenManagerTest, TweenOnADestroyedObjectDoesNothing) {
    GameObject* go = MakeObject();
    Transform& t = go->transform();
    int completes = 0, setterCalls = 0;
    Tween move = tweens().Move(t, {5, 0, 0}, 1).OnComplete([&] { ++completes; });
    // Zero duration would make this tween land on the next step, so any setter call after the
    // destruction would show up at once.
    Tween custom = tweens()
                       .To(
                           t, [](Transform& tr) { return tr.localPosition().y; },
                           [&](Transform& tr, float y) {
                               ++setterCalls;
                               tr.SetLocalPosition({0, y, 0});
                           },
                           3.0f, 0.0f)
                       .OnComplete([&] { ++completes; });
    tweens().DelayedCall(0.1f, [&] { ++completes; }).SetTarget(t);
    // The object dies before the first step. The handles must read dead straight away, while the
    // count of active tweens is checked only after some frames have run.
    world->DestroyImmediate(go);
    EXPECT_FALSE(move.IsActive()) << "reads dead as soon as its object is";
    EXPECT_FALSE(custom.IsActive());
    Frames(120);
    EXPECT_EQ(setterCalls, 0);
    EXPECT_EQ(completes, 0);
    EXPECT_EQ(tweens().ActiveTweenCount(), 0) << "the dead tweens were freed";
}

TEST_F(TweenManagerTest, TweenStopsWritingWhenItsObjectDiesMidway) {
    GameObject* go = MakeObject();
    int setterCalls = 0, completes = 0;
    tweens()
        .To(
            go->transform(), [](Transform& tr) { return tr.localPosition().x; },
            [&](Transform& tr, float x) {
                ++setterCalls;
                tr.SetLocalPosition({x, 0, 0});
            },
            1.0f, 1.0f)
        .OnComplete([&] { ++completes; });
    Frames(10);
    // The setter runs once per frame, which makes the count an exact measure of when writing
    // stopped.
    EXPECT_EQ(setterCalls, 10);
    world->DestroyImmediate(go);
    Frames(60);
    EXPECT_EQ(setterCalls, 10);
    EXPECT_EQ(completes, 0);
}

TEST_F(TweenManagerTest, FreeSetterTweenDiesWithItsOwner) {
    GameObject* owner = MakeObject();
    // The setter touches only the fixture, so the tween knows of the object solely through
    // SetTarget. That link alone has to end it.
    Tween t = AnimateValue(1, 1).SetTarget(owner);
    Frames(5);
    const int before = writes;
    world->DestroyImmediate(owner);
    Frames(5);
    EXPECT_EQ(writes, before);
    EXPECT_FALSE(t.IsActive());
}

// ---------------------------------------------------------------- transforms

TEST_F(TweenManagerTest, AxisTweensMoveOneComponentAndRelativeAddsToTheStart) {
    GameObject* go = MakeObject();
    Transform& t = go->transform();
    t.SetPosition({2, 7, 9});
    // Relative makes 3 an offset from the start: x goes from 2 to 5 in the first second and
    // returns to 2 in the second.
    tweens().MoveX(t, 3, 1).SetRelative().SetLoops(2, LoopType::Yoyo).SetEase(Ease::InOutSine);
    Frames(60);
    ExpectNear(t.position(), {5, 7, 9});
    // Halfway through, y and z are changed by hand. A tween that wrote whole positions from its
    // recorded start would put back 7 and 9.
    t.SetPosition({t.position().x, 1, 1}); // other axes stay free for other code
    Frames(60);
    ExpectNear(t.position(), {2, 1, 1});
}

TEST_F(TweenManagerTest, LocalMoveAxisSlidesIn) {
    GameObject* parent = MakeObject("Parent");
    parent->transform().SetPosition({0, 1.5f, 0});
    GameObject* knife = GameObject::Create("Knife", parent);
    knife->transform().SetLocalPosition({0, 0, -5});
    tweens().LocalMoveZ(knife->transform(), 0, 0.3f).SetEase(Ease::OutSine);
    Frames(9);
    // 9 of 18 frames is half time, where out-sine gives sin(pi / 4), about 0.707. The position is
    // then -5 + 5 * 0.707, about -1.46.
    EXPECT_NEAR(knife->transform().localPosition().z, -5 + 5 * std::sin(0.5f * 3.14159265f * 0.5f), 1e-3f);
    Frames(9);
    // The local offset has reached zero, so the world position equals that of the parent.
    ExpectNear(knife->transform().position(), {0, 1.5f, 0});
}

TEST_F(TweenManagerTest, RotationReachesAnEulerTarget) {
    GameObject* go = MakeObject();
    tweens().Rotate(go->transform(), Vector3{15, -4, 3}, 0.45f).SetEase(Ease::InOutSine);
    Frames(27);
    EXPECT_LT(Quaternion::Angle(go->transform().rotation(), Quaternion::Euler(15, -4, 3)), 0.01f);
    tweens().LocalRotate(go->transform(), Quaternion::Identity(), 0.5f).SetEase(Ease::Linear);
    // The linear turn keeps a constant angular speed, so after half of its 0.5 s half the angle to
    // the identity is left.
    Frames(15);
    EXPECT_NEAR(Quaternion::Angle(go->transform().rotation(), Quaternion::Identity()),
                0.5f * Quaternion::Angle(Quaternion::Euler(15, -4, 3), Quaternion::Identity()), 0.05f);
}

TEST_F(TweenManagerTest, UniformScaleOvershootsWithOutBack) {
    GameObject* go = MakeObject();
    go->transform().SetLocalScale({0, 0, 0});
    tweens().Scale(go->transform(), 1, 0.4f).SetEase(Ease::OutBack);
    float peak = 0;
    // The overshoot lies inside the run and the last frame is back at 1, so the largest value must
    // be sampled on each of the 24 frames.
    for (int i = 0; i < 24; ++i) {
        Frames(1);
        peak = std::max(peak, go->transform().localScale().x);
    }
    EXPECT_GT(peak, 1.05f);
    ExpectNear(go->transform().localScale(), {1, 1, 1});
}

TEST_F(TweenManagerTest, GenericPathAnimatesAnyObjectValue) {
    // A component known only to this test shows that the object form of To needs nothing but a
    // getter and a setter for the type.
    struct Tinted : Component {
        Color color{1, 1, 1, 1};
    };
    GameObject* go = MakeObject();
    auto* tinted = go->AddComponent<Tinted>();
    tweens()
        .To(
            *tinted, [](Tinted& c) { return c.color; }, [](Tinted& c, Color v) { c.color = v; }, Color{0, 0, 0, 0}, 1)
        .SetEase(Ease::Linear);
    // All four channels run from 1 to 0, so half time gives 0.5 for alpha and red alike.
    Frames(30);
    EXPECT_NEAR(tinted->color.a, 0.5f, 1e-4f);
    EXPECT_NEAR(tinted->color.r, 0.5f, 1e-4f);
    EXPECT_EQ(tweens().KillOf(*tinted), 1) << "the object written to is the default owner";
}

// ---------------------------------------------------------------- control

TEST_F(TweenManagerTest, PausePlayCompleteAndRestart) {
    int completes = 0;
    Tween t = AnimateValue(1, 1).OnComplete([&] { ++completes; });
    Frames(15);
    t.Pause();
    EXPECT_FALSE(t.IsPlaying());
    Frames(30);
    EXPECT_NEAR(value, 0.25f, 1e-4f);
    // The 30 paused frames count neither for the value nor for the elapsed time.
    EXPECT_NEAR(t.Elapsed(), 0.25f, 1e-4f);
    t.Play();
    Frames(15);
    EXPECT_NEAR(value, 0.5f, 1e-4f);
    // The start value recorded on the first step is kept. Reading it again here would give the
    // current 0.5 instead of 0.
    t.Restart();
    EXPECT_EQ(value, 0) << "restart writes the start value at once";
    Frames(15);
    EXPECT_NEAR(value, 0.25f, 1e-4f);
    t.Complete();
    EXPECT_EQ(value, 1);
    EXPECT_EQ(completes, 1);
    EXPECT_FALSE(t.IsActive());
}

TEST_F(TweenManagerTest, AutoKillOffKeepsAFinishedTweenForRestart) {
    int completes = 0;
    Tween t = AnimateValue(1, 0.5f).SetAutoKill(false).OnComplete([&] { ++completes; });
    // The tween needs 30 frames. The ten extra show that a finished tween that is kept alive does
    // not complete again.
    Frames(40);
    EXPECT_TRUE(t.IsActive());
    EXPECT_TRUE(t.IsComplete());
    EXPECT_EQ(completes, 1);
    t.Restart();
    Frames(15);
    EXPECT_NEAR(value, 0.5f, 1e-4f);
    Frames(15);
    EXPECT_EQ(completes, 2);
    // With auto-kill off the tween stays active after its second completion too, so it has to be
    // killed by hand.
    t.Kill();
    EXPECT_FALSE(t.IsActive());
}

TEST_F(TweenManagerTest, StaleHandleNeverReachesTheTweenThatReusedItsSlot) {
    Tween old = AnimateValue(1, 1);
    // Outside a step the slot is freed at once, which lets the next tween take it.
    old.Kill();
    float other = 0;
    Tween fresh = tweens().To([&] { return other; }, [&](float v) { other = v; }, 1.0f, 1.0f).SetEase(Ease::Linear);
    ASSERT_EQ(fresh.Id().Slot(), old.Id().Slot()) << "the freed slot is reused";
    EXPECT_FALSE(old.IsActive());
    // Each of these calls would visibly harm the new tween if the slot number alone decided: it
    // would stop, loop forever or jump to its end.
    old.Pause();
    old.SetLoops(-1);
    old.Kill(true);
    EXPECT_FALSE(tweens().Kill(old));
    EXPECT_TRUE(fresh.IsPlaying());
    Frames(60);
    EXPECT_EQ(other, 1);
    // The new tween has finished and been killed as well, so its handle answers with a neutral
    // value too.
    EXPECT_EQ(fresh.Loops(), 0) << "stale once finished";
    EXPECT_FALSE(Tween().IsActive());
}

TEST_F(TweenManagerTest, HandlesOfAnEndedWorldAreStale) {
    Tween t = AnimateValue(1, 1);
    world.reset();
    EXPECT_FALSE(t.IsActive());
    // Calling through a handle whose world is gone must simply do nothing.
    t.Kill();
    // Both worlds may number their slots alike, so a handle must also tell one manager from
    // another.
    world = std::make_unique<World>();
    EXPECT_FALSE(t.IsActive()) << "a new world's manager does not answer for the old one";
}

TEST_F(TweenManagerTest, WorldDestructionKillsTweensWithoutCompletion) {
    int completes = 0;
    AnimateValue(1, 1).OnComplete([&] { ++completes; });
    tweens().DelayedCall(0.1f, [&] { ++completes; });
    world.reset();
    EXPECT_EQ(completes, 0);
}

// ---------------------------------------------------------------- callbacks

TEST_F(TweenManagerTest, CompletionMayStartOneTweenAndKillAnother) {
    // The first tween finishes in step 30 and, from its completion callback, kills the victim and
    // starts a tween in the slot just freed. That slot is still ahead in the same step, so the
    // manager must tell a newcomer from the tween that was there when the step began.
    float b = 0, c = 0;
    int bWrites = 0, cWrites = 0;
    Tween victim, started;
    AnimateValue(1, 0.5f).OnComplete([&] {
        victim.Kill();
        // Takes the victim's slot, which this step has not reached yet.
        started = tweens().To([&] { return c; },
                              [&](float v) {
                                  c = v;
                                  ++cWrites;
                              },
                              1.0f, 1.0f);
    });
    victim = tweens().To([&] { return b; },
                         [&](float v) {
                             b = v;
                             ++bWrites;
                         },
                         1.0f, 2.0f);
    Frames(30);
    // The victim wrote in steps 1 to 29 and was killed before its turn in step 30.
    EXPECT_EQ(bWrites, 29) << "killed before its turn in the 30th step";
    ASSERT_EQ(started.Id().Slot(), victim.Id().Slot());
    EXPECT_TRUE(started.IsActive());
    EXPECT_FALSE(victim.IsActive());
    EXPECT_EQ(cWrites, 0) << "a tween made during a step waits for the next step";
    Frames(1);
    EXPECT_EQ(cWrites, 1);
    EXPECT_EQ(bWrites, 29);
}

TEST_F(TweenManagerTest, KilledBeforeItsTurnInTheSameStepItDoesNotWrite) {
    Tween later;
    // This tween was made first, so its update callback runs in the first step before the other
    // has written anything.
    AnimateValue(1, 1).OnUpdate([&] { later.Kill(); });
    float other = 0;
    int otherWrites = 0;
    later = tweens().To([&] { return other; },
                        [&](float v) {
                            other = v;
                            ++otherWrites;
                        },
                        1.0f, 1.0f);
    Frames(5);
    EXPECT_EQ(otherWrites, 0);
}

TEST_F(TweenManagerTest, CallbacksMayKillOrCompleteTheirOwnTween) {
    int completes = 0;
    Tween self;
    self = AnimateValue(1, 1).OnUpdate([&] { self.Kill(); }).OnComplete([&] { ++completes; });
    Frames(3);
    // The update callback follows the write, so one write happens before the tween kills itself.
    EXPECT_EQ(writes, 1);
    EXPECT_EQ(completes, 0);

    Tween other;
    // Complete is called from the update callback and again from the completion callback it
    // triggers. The value must jump to 5 while the count rises by only one.
    other = AnimateValue(5, 1).OnUpdate([&] { other.Complete(); }).OnComplete([&] {
        ++completes;
        other.Complete(); // already completing: no second completion
    });
    Frames(3);
    EXPECT_EQ(value, 5);
    EXPECT_EQ(completes, 1);
}

TEST_F(TweenManagerTest, SlotOfATweenKilledInItsOwnCallbackIsNotReusedUnderIt) {
    Tween self, replacement;
    std::array<int, 16> bulk{}; // a capture too big to sit inside the callable
    bulk[3] = 1;
    int seen = 0;
    // The 0.1 s cycle ends in frame 6. The callback kills its own tween, starts another and then
    // reads its own capture, so neither the callable nor the slot may be given away before it
    // returns.
    self = AnimateValue(1, 0.1f).OnStepComplete([&, bulk] {
        self.Kill();
        replacement = AnimateValue(2, 1);
        seen += bulk[3]; // the callable must still be alive here
    });
    Frames(6);
    EXPECT_EQ(seen, 1);
    EXPECT_FALSE(self.IsActive());
    EXPECT_TRUE(replacement.IsActive()) << "the end of the killed tween's step must not touch its successor";
    const int before = writes;
    Frames(1);
    // Exactly one write per frame means that the replacement runs and the killed tween does not.
    EXPECT_EQ(writes, before + 1);
}

TEST_F(TweenManagerTest, KillAllFromACallbackIsSafe) {
    int calls = 0;
    for (int i = 0; i < 5; ++i)
        tweens().DelayedCall(0.1f, [&] {
            ++calls;
            tweens().KillAll();
        });
    // All five calls are due in the same step. The first to run kills the other four before their
    // turn, which leaves the count at one.
    Frames(10);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(tweens().ActiveTweenCount(), 0);
}

TEST_F(TweenManagerTest, SteppingFromInsideACallbackIsIgnored) {
    // A nested step would advance time by another 0.5 s and run this callback again inside itself.
    // Because it is ignored, six frames give just 0.1.
    AnimateValue(1, 1).OnUpdate([&] { tweens().Step(0.5f, 0.5f); });
    Frames(6);
    EXPECT_NEAR(value, 0.1f, 1e-4f);
}

TEST_F(TweenManagerTest, ThrowingCallbackIsLoggedAndSteppingGoesOn) {
    AnimateValue(1, 1).OnUpdate([] { throw std::runtime_error("[Test] update failed"); });
    float next = 0;
    tweens().To([&] { return next; }, [&](float v) { next = v; }, 1.0f, 1.0f).SetEase(Ease::Linear);
    int later = 0;
    // The throwing call and the one after it are due in the same step, so the exception must not
    // end the walk over the remaining tweens.
    tweens().DelayedCall(0, [] { throw std::runtime_error("[Test] call failed"); });
    tweens().DelayedCall(0, [&] { ++later; });
    Frames(30);
    EXPECT_TRUE(ErrorLogged("[Test] update failed"));
    EXPECT_TRUE(ErrorLogged("[Test] call failed"));
    EXPECT_NEAR(value, 0.5f, 1e-4f) << "the throwing tween itself keeps going";
    EXPECT_NEAR(next, 0.5f, 1e-4f);
    EXPECT_EQ(later, 1);
}

// A throw from a setter ends its tween, unlike a throw from an update callback, which is logged
// while the tween goes on. The completion callback is not run for it.
TEST_F(TweenManagerTest, ThrowingSetterKillsOnlyThatTween) {
    int completes = 0;
    tweens()
        .To([] { return 0.0f; }, [](float) { throw std::runtime_error("[Test] bad setter"); }, 1.0f, 1.0f)
        .OnComplete([&] { ++completes; });
    AnimateValue(1, 0.5f);
    Frames(30);
    EXPECT_TRUE(ErrorLogged("[Test] bad setter"));
    EXPECT_EQ(std::count(errors.begin(), errors.end(), "[Test] bad setter"), 1) << "logged once, not every frame";
    EXPECT_EQ(completes, 0);
    EXPECT_EQ(value, 1);
}

// ---------------------------------------------------------------- capacity

TEST_F(TweenManagerTest, PoolsArePresizedAndGrowOnlyPastTheirCapacity) {
    EXPECT_GE(tweens().TweenCapacity(), TweenManager::DEFAULT_TWEEN_CAPACITY);
    EXPECT_GE(tweens().SequenceCapacity(), TweenManager::DEFAULT_SEQUENCE_CAPACITY);
    const int capacity = tweens().TweenCapacity();
    // Many short tweens over time reuse the same slots.
    for (int round = 0; round < 20; ++round) {
        // At most 900 tweens live at once although 18000 are made in all, so the pool grows only
        // if finished slots are not reused. A null callback is allowed.
        for (int i = 0; i < 900; ++i) tweens().DelayedCall(0, nullptr);
        Frames(1);
    }
    EXPECT_EQ(tweens().TweenCapacity(), capacity);
    EXPECT_EQ(tweens().ActiveTweenCount(), 0);
    std::vector<Tween> live;
    // No frame runs in this loop, so all capacity + 1 tweens are alive together. The handles
    // handed out before the growth must still find their tweens afterwards.
    for (int i = 0; i <= capacity; ++i) live.push_back(tweens().DelayedCall(1, nullptr));
    EXPECT_GT(tweens().TweenCapacity(), capacity) << "one more than the capacity grows the pool";
    for (const Tween& t : live) EXPECT_TRUE(t.IsActive());

    tweens().SetCapacity(5000, 3000);
    EXPECT_GE(tweens().TweenCapacity(), 5000);
    EXPECT_GE(tweens().SequenceCapacity(), 3000);
    tweens().SetCapacity(10, 10);
    EXPECT_GE(tweens().TweenCapacity(), 5000) << "never shrinks";
}

TEST_F(TweenManagerTest, FacadeReachesTheCurrentWorld) {
    int calls = 0;
    Tweens::DelayedCall(0.05f, [&] { ++calls; });
    EXPECT_EQ(&Tweens::Manager(), &world->tweens());
    // 0.05 s is exactly three frames.
    Frames(3);
    EXPECT_EQ(calls, 1);
}

// ---------------------------------------------------------------- short steps

namespace {

// Two tweens of the same settings: one that may take the short step, and a
// twin whose update callback keeps it on the general step throughout.
struct TwinCase {
    // Shown in the trace, so a failure names the case it belongs to.
    const char* name;
    float duration;
    int loops;
    LoopType loopType;
    Ease ease;
    float delay;
    // Passed to SetIgnoreTimeScale, so the tween runs on through the frames in which the clock is
    // stopped.
    bool realTime;
    // Applied to both tweens at frame EDIT_FRAME; may be null.
    void (*edit)(Tween&);
};

// With TwinTimeScale the 150 frames hold 20/60 + 120/120, about 1.33 s of game time. That is
// enough to finish the 1 s and 1.2 s cases, while the 2 s cases are still under way unless their
// edit completes them.
constexpr int TWIN_FRAMES = 150;
// By this frame about 0.417 s of game time have passed. A yoyo of 0.3 s is then 0.117 s into its
// way back, as the case that changes the loop type needs.
constexpr int EDIT_FRAME = 40;

// Time scale over the run: full, then stopped, then half speed.
float TwinTimeScale(int frame) { return frame < 20 ? 1.0f : frame < 30 ? 0.0f : 0.5f; }

// The cases cover the loop types, several eases, a delay and both clocks. The later ones change a
// setting in mid-flight, which must take effect on both twins in the same frame.
const TwinCase TWIN_CASES[] = {
    {"linear once", 1, 1, LoopType::Restart, Ease::Linear, 0, false, nullptr},
    {"out-quad, three restarts", 0.4f, 3, LoopType::Restart, Ease::OutQuad, 0, false, nullptr},
    {"in-out-sine yoyo forever", 0.3f, -1, LoopType::Yoyo, Ease::InOutSine, 0, false, nullptr},
    {"out-back yoyo twice after a delay", 0.5f, 2, LoopType::Yoyo, Ease::OutBack, 0.2f, false, nullptr},
    {"real time ignores the stopped clock", 1.5f, 1, LoopType::Restart, Ease::Linear, 0, true, nullptr},
    {"paused mid-flight", 2, 1, LoopType::Restart, Ease::InSine, 0, false, [](Tween& t) { t.Pause(); }},
    {"yoyo turned into restart on its way back", 0.3f, -1, LoopType::Yoyo, Ease::Linear, 0, false,
     [](Tween& t) { t.SetLoops(-1, LoopType::Restart); }},
    {"moved onto real time", 3, 1, LoopType::Restart, Ease::Linear, 0, false,
     [](Tween& t) { t.SetIgnoreTimeScale(true); }},
    {"restarted", 2, 1, LoopType::Restart, Ease::OutSine, 0, false, [](Tween& t) { t.Restart(); }},
    {"ease changed", 2, 1, LoopType::Restart, Ease::Linear, 0, false, [](Tween& t) { t.SetEase(Ease::OutQuad); }},
    {"completed", 2, 1, LoopType::Restart, Ease::Linear, 0, false, [](Tween& t) { t.Complete(); }},
};

// Takes and returns the handle by value. The settings belong to the tween it refers to, so the
// callers can go on chaining callbacks.
Tween Configure(Tween t, const TwinCase& c) {
    return t.SetEase(c.ease).SetLoops(c.loops, c.loopType).SetDelay(c.delay).SetIgnoreTimeScale(c.realTime);
}

} // namespace

TEST_F(TweenManagerTest, ShortStepsWriteExactlyWhatTheGeneralStepWrites) {
    for (const TwinCase& c : TWIN_CASES) {
        SCOPED_TRACE(c.name);
        // The previous pair may still be looping and writes to locals of a finished pass, so it
        // must be killed before the next frame.
        tweens().KillAll();
        world->time().timeScale = 1;
        float shortValue = 0, generalValue = 0;
        int shortEnds = 0, generalEnds = 0, shortCompletes = 0, generalCompletes = 0;
        Tween shortTween =
            Configure(tweens().To([&] { return shortValue; }, [&](float v) { shortValue = v; }, 1.0f, c.duration), c)
                .OnStepComplete([&] { ++shortEnds; })
                .OnComplete([&] { ++shortCompletes; });
        // The twin is set up identically except for an update callback, which does nothing but
        // keeps it on the general step.
        Tween generalTween =
            Configure(tweens().To([&] { return generalValue; }, [&](float v) { generalValue = v; }, 1.0f, c.duration),
                      c)
                .OnStepComplete([&] { ++generalEnds; })
                .OnComplete([&] { ++generalCompletes; })
                .OnUpdate([] {});
        for (int frame = 0; frame < TWIN_FRAMES; ++frame) {
            world->time().timeScale = TwinTimeScale(frame);
            if (frame == EDIT_FRAME && c.edit) {
                c.edit(shortTween);
                c.edit(generalTween);
            }
            Frames(1);
            // The comparison is exact on purpose: both ways of stepping must do the same
            // arithmetic, and a tolerance would hide a drift between them.
            ASSERT_EQ(shortValue, generalValue) << "frame " << frame;
            ASSERT_EQ(shortEnds, generalEnds) << "frame " << frame;
            ASSERT_EQ(shortCompletes, generalCompletes) << "frame " << frame;
            // The twins must also die in the same frame, so a tween that finishes but lingers is
            // caught.
            ASSERT_EQ(shortTween.IsActive(), generalTween.IsActive()) << "frame " << frame;
        }
    }
}

TEST_F(TweenManagerTest, ShortStepsOfTransformsMatchTheGeneralStep) {
    GameObject* a = MakeObject("Short");
    GameObject* b = MakeObject("General");
    for (GameObject* go : {a, b}) {
        go->transform().SetLocalPosition({1, 2, 3});
        go->transform().SetRotation(Quaternion::Euler(0, 30, 0));
    }
    for (GameObject* go : {a, b}) {
        Tween move = tweens().LocalMove(go->transform(), {-4, 5, 6}, 0.7f).SetLoops(-1, LoopType::Yoyo);
        Tween turn = tweens().Rotate(go->transform(), Vector3{10, -80, 20}, 1.1f).SetEase(Ease::OutBack);
        // Only the second object gets update callbacks. The first keeps plain tweens that may take
        // the short step.
        if (go == b) {
            move.OnUpdate([] {});
            turn.OnUpdate([] {});
        }
    }
    // These 120 frames hold about 1.08 s of game time. The 0.7 s move is on its way back by then,
    // and the 1.1 s turn is still in flight, past its overshoot.
    for (int frame = 0; frame < 120; ++frame) {
        world->time().timeScale = TwinTimeScale(frame);
        Frames(1);
        const Vector3 p = a->transform().localPosition(), q = b->transform().localPosition();
        const Quaternion r = a->transform().localRotation(), s = b->transform().localRotation();
        // Components are compared with == because the two paths must agree exactly, not just
        // closely.
        ASSERT_TRUE(p.x == q.x && p.y == q.y && p.z == q.z) << "frame " << frame;
        ASSERT_TRUE(r.x == s.x && r.y == s.y && r.z == s.z && r.w == s.w) << "frame " << frame;
    }
}

TEST_F(TweenManagerTest, UpdateCallbackSetMidFlightRunsFromTheNextStep) {
    Tween t = AnimateValue(1, 2);
    Frames(10);
    int updates = 0;
    // The tween is already running without an update callback, so setting one has to change how it
    // is stepped from the next frame on.
    t.OnUpdate([&] { ++updates; });
    Frames(5);
    EXPECT_EQ(updates, 5);
    t.OnUpdate(nullptr);
    Frames(5);
    EXPECT_EQ(updates, 5);
    // Adding and removing the callback must not disturb the timing: 20 of 120 frames give 1/6.
    EXPECT_NEAR(value, 20.0f / 120, 1e-4f);
}

TEST_F(TweenManagerTest, SetterKillingALaterTweenStopsItInTheSameStep) {
    float other = 0;
    int otherWrites = 0;
    bool killNow = false;
    Tween later;
    // The kill comes from a setter here, not from a callback, so the manager must notice it
    // between two tweens that have no update callback at all.
    tweens().To([&] { return value; },
                [&](float v) {
                    value = v;
                    if (killNow) later.Kill();
                },
                1.0f, 2.0f);
    later = tweens().To([&] { return other; },
                        [&](float v) {
                            other = v;
                            ++otherWrites;
                        },
                        1.0f, 2.0f);
    Frames(10);
    EXPECT_EQ(otherWrites, 10);
    killNow = true;
    // In step 11 the first setter runs before the later tween has its turn, so the count stays at
    // 10.
    Frames(1);
    EXPECT_EQ(otherWrites, 10) << "killed before its turn: not one more write";
    EXPECT_FALSE(later.IsActive());
}

TEST_F(TweenManagerTest, SetterKillingItsOwnTweenKeepsItsCapturesUntilItReturns) {
    Tween self, replacement;
    std::array<int, 16> bulk{}; // a capture too big for the slot
    bulk[5] = 1;
    int seen = 0, completes = 0;
    bool killNow = false;
    // The setter kills the tween that is calling it, starts another and then reads its own
    // capture. Its storage must therefore outlive the kill until the call returns.
    self = tweens()
               .To([this] { return value; },
                   [&, bulk](float v) {
                       value = v;
                       if (!killNow) return;
                       self.Kill();
                       replacement = AnimateValue(2, 1);
                       seen += bulk[5]; // the setter must still be alive here
                   },
                   1.0f, 2.0f)
               .OnComplete([&] { ++completes; });
    Frames(10);
    killNow = true;
    Frames(1);
    killNow = false;
    EXPECT_EQ(seen, 1);
    EXPECT_FALSE(self.IsActive());
    EXPECT_NE(replacement.Id().Slot(), self.Id().Slot()) << "the killed slot was still in use";
    // 200 frames exceed both the 1 s replacement and the 2 s original. Had the original survived,
    // it would have written last and left 1 with a completion counted.
    Frames(200);
    EXPECT_EQ(seen, 1);
    EXPECT_EQ(completes, 0);
    EXPECT_EQ(value, 2) << "only the replacement wrote on";
}

TEST_F(TweenManagerTest, ShortTweenStopsWhenItsOwnerDiesThoughItsTargetLives) {
    GameObject* target = MakeObject("Target");
    GameObject* owner = MakeObject("Owner");
    int setterCalls = 0;
    Tween t = tweens()
                  .To(
                      target->transform(), [](Transform& tr) { return tr.localPosition().x; },
                      [&](Transform& tr, float x) {
                          ++setterCalls;
                          tr.SetLocalPosition({x, 0, 0});
                      },
                      1.0f, 1.0f)
                  .SetTarget(owner);
    Frames(10);
    EXPECT_EQ(setterCalls, 10);
    // The transform being moved is still alive, so watching the written object is not enough: the
    // owner set by SetTarget has to be checked on each step as well.
    world->DestroyImmediate(owner);
    Frames(10);
    EXPECT_EQ(setterCalls, 10);
    EXPECT_FALSE(t.IsActive());
}

TEST_F(TweenManagerTest, SetterThrowingMidFlightKillsOnlyThatTweenOnce) {
    int completes = 0;
    float mine = 0;
    tweens()
        .To([&] { return mine; },
            [&](float v) {
                // The linear value passes 0.25 around frame 16, so the setter fails well after the
                // tween has settled into its normal running.
                if (v > 0.25f) throw std::runtime_error("[Test] setter failed late");
                mine = v;
            },
            1.0f, 1.0f)
        .SetEase(Ease::Linear)
        .OnComplete([&] { ++completes; });
    AnimateValue(1, 1);
    // 90 frames go past the 1 s duration, so a tween that outlived the throw would log again or
    // complete.
    Frames(90);
    EXPECT_EQ(std::count(errors.begin(), errors.end(), "[Test] setter failed late"), 1);
    EXPECT_LE(mine, 0.25f);
    EXPECT_EQ(completes, 0);
    EXPECT_EQ(value, 1) << "the other tween went on";
}
