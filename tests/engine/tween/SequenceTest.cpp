/*
 * Checks how a sequence lays tweens, gaps and callbacks on one timeline and drives them. The tests
 * build timelines mainly from linear tweens on plain floats, advance the world by frames of 1/60 s
 * and compare the floats with the value due at that time, so 30 frames are half a second. Further
 * tests cover loops, jumps to the end, and what happens when a sequence, a piece or an owner is
 * killed or destroyed.
 */
#include <chrono>
#include "engine/core/World.h"
#include "engine/tween/LoopWrap.h"
#include "engine/tween/Sequence.h"
#include "TweenFixture.h"

using namespace engine;

namespace {

class SequenceTest : public TweenFixture {
protected:
    // A linear tween of one of the test's floats.
    Tween Float(float& target, float end, float duration) {
        // Both lambdas hold the float by reference, so it must outlive the last step of the tween.
        return tweens()
            .To([&target] { return target; }, [&target](float v) { target = v; }, end, duration)
            .SetEase(Ease::Linear);
    }
    float x = 0, y = 0, z = 0;
};

} // namespace

TEST_F(SequenceTest, AppendJoinAndIntervalPlacePiecesInTime) {
    std::vector<long long> marks;
    int completes = 0;
    int zWrites = 0;
    Tween zTween = tweens()
                       .To([&] { return z; },
                           [&](float v) {
                               z = v;
                               ++zWrites;
                           },
                           1.0f, 1.0f)
                       .SetEase(Ease::Linear);
    Sequence seq = tweens()
                       .CreateSequence()
                       .Append(Float(x, 1, 1))
                       .Join(Float(y, 1, 0.5f))
                       .AppendInterval(0.5f)
                       .Append(zTween)
                       .AppendCallback([&] { marks.push_back(world->time().frameCount); })
                       .OnComplete([&] { ++completes; });
    EXPECT_FLOAT_EQ(seq.Duration(), 2.5f);
    struct Sample {
        int frame;
        float x, y, z;
    };
    // x runs from 0 to 1 s, y from 0 to 0.5 s, the gap ends at 1.5 s and z runs to 2.5 s. Frame
    // 120 is 2 s, half a second into z; the callback at 2.5 s falls in frame 150.
    const Sample samples[] = {
        {30, 0.5f, 1, 0}, {60, 1, 1, 0}, {89, 1, 1, 0}, {120, 1, 1, 0.5f}, {149, 1, 1, 29 / 60.0f + 0.5f}};
    int frame = 0;
    for (const Sample& s : samples) {
        Frames(s.frame - frame);
        frame = s.frame;
        EXPECT_NEAR(x, s.x, 1e-4f) << "frame " << s.frame;
        EXPECT_NEAR(y, s.y, 1e-4f) << "frame " << s.frame;
        EXPECT_NEAR(z, s.z, 1e-4f) << "frame " << s.frame;
        if (s.frame == 89) {
            EXPECT_EQ(zWrites, 0) << "nothing plays during the interval";
        }
    }
    EXPECT_TRUE(marks.empty());
    EXPECT_TRUE(seq.IsPlaying());
    Frames(1);
    EXPECT_EQ(z, 1);
    EXPECT_EQ(marks, std::vector<long long>{150});
    EXPECT_EQ(completes, 1);
    EXPECT_FALSE(seq.IsActive());
    EXPECT_EQ(tweens().ActiveTweenCount(), 0) << "the nested tweens die with their sequence";
}

TEST_F(SequenceTest, InsertedPiecesStartAtTheirOwnTimes) {
    std::vector<long long> calls;
    tweens()
        .CreateSequence()
        .Append(Float(x, 1, 1))
        .Insert(0.5f, Float(y, 1, 0.25f))
        .InsertCallback(0, [&] { calls.push_back(world->time().frameCount); })
        .InsertCallback(0.25f, [&] { calls.push_back(world->time().frameCount); });
    // y is due from 0.5 to 0.75 s, frames 30 to 45: still untouched in frame 29 and finished 16
    // frames later. The callback at time 0 first runs in frame 1.
    Frames(29);
    EXPECT_EQ(y, 0);
    Frames(16);
    EXPECT_EQ(y, 1);
    EXPECT_EQ(calls, (std::vector<long long>{1, 15}));
}

TEST_F(SequenceTest, RestartLoopsBeginEveryCycleFromTheStartingValues) {
    // A hand that jumps to a point, draws two strokes and fades, while a line fills.
    float hand = 0, alpha = 1, fill = 0;
    Sequence seq = tweens()
                       .CreateSequence()
                       .Append(Float(hand, 57, 0))
                       .Append(Float(hand, -136, 0.2f))
                       .Append(Float(hand, 113, 0.3f))
                       .Append(Float(alpha, 0, 0.5f))
                       .Insert(0, Float(fill, 1, 0.75f))
                       .SetLoops(-1, LoopType::Restart);
    // Frame 6 is 0.1 s, half of the stroke from 57 to -136, a distance of 193. The zero-length
    // jump must therefore be applied before the stroke takes its starting value.
    Frames(6);
    EXPECT_NEAR(hand, 57 - 193 * 0.5f, 1e-3f) << "the second stroke starts where the jump put the hand";
    Frames(39);
    EXPECT_NEAR(hand, 113, 1e-3f);
    EXPECT_NEAR(alpha, 0.5f, 1e-4f);
    EXPECT_EQ(fill, 1);
    // Frame 60 ends the first cycle. The hand then reads 57 and not 0, because the new cycle's
    // jump has already been applied at its time 0.
    Frames(15);
    EXPECT_EQ(seq.CompletedLoops(), 1);
    EXPECT_NEAR(alpha, 1, 1e-4f);
    EXPECT_NEAR(fill, 0, 1e-4f);
    EXPECT_NEAR(hand, 57, 1e-3f);
    Frames(45);
    EXPECT_NEAR(hand, 113, 1e-3f);
    EXPECT_NEAR(alpha, 0.5f, 1e-4f);
    EXPECT_EQ(fill, 1);
}

TEST_F(SequenceTest, RestartPutsEveryPieceBackAtOnce) {
    x = 3;
    Sequence seq = tweens().CreateSequence().Append(Float(x, 5, 0.5f)).Append(Float(y, 2, 0.5f)).SetLoops(-1);
    Frames(45);
    EXPECT_NEAR(y, 1, 1e-4f);
    // Restart writes the starting values at once, without a frame, and also resets y, which
    // belongs to a later piece.
    seq.Restart();
    EXPECT_EQ(x, 3);
    EXPECT_EQ(y, 0);
    Frames(15);
    EXPECT_NEAR(x, 4, 1e-4f);
    EXPECT_EQ(y, 0);
}

TEST_F(SequenceTest, YoyoPlaysBackwardAndPassesCallbacksBothWays) {
    int passes = 0, completes = 0;
    tweens()
        .CreateSequence()
        .Append(Float(x, 1, 1))
        .InsertCallback(0.5f, [&] { ++passes; })
        .SetLoops(2, LoopType::Yoyo)
        .OnComplete([&] { ++completes; });
    Frames(30);
    EXPECT_EQ(passes, 1);
    // Frame 75 is 1.25 s, a quarter of the way back, so x is 0.75. The way back reaches the
    // callback again at 1.5 s, frame 90.
    Frames(45);
    EXPECT_NEAR(x, 0.75f, 1e-4f);
    Frames(15);
    EXPECT_NEAR(x, 0.5f, 1e-4f);
    EXPECT_EQ(passes, 2);
    Frames(30);
    EXPECT_EQ(x, 0);
    EXPECT_EQ(completes, 1);
}

// One step of 1/60 s spans about 1.7e18 cycles of 1e-20 s, far too many to play one by one. The
// callback bound allows the per-step limit and one more call for each of the 3 steps, and the loop
// count must not come out negative.
TEST_F(SequenceTest, TinyLoopingTimelinesEndTheirStepAtOnce) {
    for (LoopType type : {LoopType::Restart, LoopType::Yoyo}) {
        SCOPED_TRACE(type == LoopType::Restart ? "restart" : "yoyo");
        tweens().KillAll();
        x = 0;
        int passes = 0;
        Sequence q =
            tweens().CreateSequence().Append(Float(x, 1, 1e-20f)).AppendCallback([&] { ++passes; }).SetLoops(-1, type);
        const auto began = std::chrono::steady_clock::now();
        Frames(3);
        EXPECT_LT(std::chrono::steady_clock::now() - began, std::chrono::seconds(1));
        EXPECT_TRUE(q.IsPlaying());
        EXPECT_GE(q.CompletedLoops(), 0);
        EXPECT_GE(x, 0);
        EXPECT_LE(x, 1);
        EXPECT_GT(passes, 0);
        EXPECT_LE(passes, 3 * LoopWrap::MAX_CYCLE_CALLS_PER_STEP + 3);
    }
}

TEST_F(SequenceTest, CompleteJumpsToTheEndState) {
    int completes = 0;
    Sequence seq =
        tweens().CreateSequence().Append(Float(x, 4, 1)).Append(Float(y, 2, 1)).OnComplete([&] { ++completes; });
    Frames(10);
    // y's piece has not begun at frame 10, but Complete must still bring it to its end.
    seq.Complete();
    EXPECT_EQ(x, 4);
    EXPECT_EQ(y, 2);
    EXPECT_EQ(completes, 1);
    EXPECT_FALSE(seq.IsActive());

    x = 0;
    Sequence yoyo = tweens().CreateSequence().Append(Float(x, 4, 1)).SetLoops(2, LoopType::Yoyo);
    Frames(10);
    yoyo.Complete();
    EXPECT_EQ(x, 0) << "an even yoyo ends where it began";
}

TEST_F(SequenceTest, NestedTweensAreDrivenOnlyByTheirSequence) {
    Tween nested = Float(x, 1, 1);
    Sequence seq = tweens().CreateSequence().Append(nested);
    // Pause and both forms of Kill have no effect on a tween inside a sequence; x keeps moving and
    // reaches 0.5 in frame 30.
    nested.Pause();
    EXPECT_FALSE(tweens().Kill(nested));
    nested.Kill();
    Frames(30);
    EXPECT_TRUE(nested.IsActive());
    EXPECT_NEAR(x, 0.5f, 1e-4f);
    seq.Kill();
    EXPECT_FALSE(nested.IsActive());
    Frames(5);
    EXPECT_NEAR(x, 0.5f, 1e-4f);
}

TEST_F(SequenceTest, RunningTweensAndStartedSequencesRefuseNewPieces) {
    Tween running = Float(x, 1, 1);
    Frames(1);
    // running has already taken a step, so Append leaves it out and it finishes alone, while the
    // length stays 0.5 s. Once the sequence has taken a step itself, it accepts no more pieces
    // either.
    Sequence seq = tweens().CreateSequence().Append(Float(y, 1, 0.5f)).Append(running);
    EXPECT_FLOAT_EQ(seq.Duration(), 0.5f) << "a running tween stays on its own";
    Frames(1);
    seq.Append(Float(z, 1, 1));
    EXPECT_FLOAT_EQ(seq.Duration(), 0.5f);
    Frames(59);
    EXPECT_EQ(x, 1);
    EXPECT_EQ(y, 1);
}

TEST_F(SequenceTest, KillOfOwnerStopsTheSequenceAndAPieceOwnerOnlyThatPiece) {
    GameObject* owner = MakeObject("Owner");
    GameObject* pieceOwner = MakeObject("Piece");
    int completes = 0;
    Sequence seq = tweens()
                       .CreateSequence()
                       .Append(Float(x, 1, 1).SetTarget(pieceOwner))
                       .Join(Float(y, 1, 1))
                       .SetTarget(owner)
                       .OnComplete([&] { ++completes; });
    Frames(15);
    // Unlike Kill through the tween's handle, KillOf reaches a piece inside a sequence by its own
    // target. x stops at 15/60 = 0.25 and y goes on.
    EXPECT_EQ(tweens().KillOf(*pieceOwner), 1);
    Frames(15);
    EXPECT_NEAR(x, 0.25f, 1e-4f) << "the piece stopped writing";
    EXPECT_NEAR(y, 0.5f, 1e-4f) << "the rest of the sequence goes on";
    EXPECT_TRUE(seq.IsActive());
    EXPECT_EQ(tweens().KillOf(*owner), 1);
    Frames(60);
    EXPECT_NEAR(y, 0.5f, 1e-4f);
    EXPECT_EQ(completes, 0);
}

TEST_F(SequenceTest, PieceOnADestroyedObjectFallsSilentWhileTheSequenceGoesOn) {
    GameObject* go = MakeObject();
    int completes = 0;
    tweens()
        .CreateSequence()
        .Append(tweens().Scale(go->transform(), 2, 1).SetEase(Ease::Linear))
        .Join(Float(x, 1, 1))
        .OnComplete([&] { ++completes; });
    Frames(10);
    // The sequence must still last its full 60 frames and complete, although one piece has lost
    // its object.
    world->DestroyImmediate(go);
    Frames(50);
    EXPECT_EQ(x, 1);
    EXPECT_EQ(completes, 1);
}

TEST_F(SequenceTest, DestroyedOwnerKillsTheSequence) {
    GameObject* owner = MakeObject();
    int completes = 0;
    Sequence seq = tweens().CreateSequence().Append(Float(x, 1, 1)).SetTarget(owner).OnComplete([&] { ++completes; });
    Frames(10);
    world->DestroyImmediate(owner);
    EXPECT_FALSE(seq.IsActive());
    Frames(60);
    EXPECT_LT(x, 0.2f);
    EXPECT_EQ(completes, 0);
    EXPECT_EQ(tweens().ActiveSequenceCount(), 0);
}

TEST_F(SequenceTest, CallbackMayKillItsOwnSequence) {
    // seq is declared first so that the callback, which holds it by reference, finds the assigned
    // handle when it runs in frame 30. Both callbacks sit at 0.5 s, and the kill, inserted first,
    // comes first.
    Sequence seq;
    int after = 0;
    seq = tweens()
              .CreateSequence()
              .Append(Float(x, 1, 1))
              .InsertCallback(0.5f, [&] { seq.Kill(); })
              .InsertCallback(0.5f, [&] { ++after; });
    Frames(60);
    EXPECT_EQ(after, 0) << "pieces after the kill do not run";
    EXPECT_NEAR(x, 0.5f, 1e-4f);
    EXPECT_EQ(tweens().ActiveTweenCount(), 0);
    EXPECT_EQ(tweens().ActiveSequenceCount(), 0);
}

TEST_F(SequenceTest, RealTimeSequencePlaysWhileGameTimeIsStopped) {
    world->time().timeScale = 0;
    tweens().CreateSequence().Append(Float(x, 1, 0.5f)).SetIgnoreTimeScale();
    tweens().CreateSequence().Append(Float(y, 1, 0.5f));
    Frames(30);
    EXPECT_EQ(x, 1);
    EXPECT_EQ(y, 0);
}

TEST_F(SequenceTest, EmptyTimelineCompletesAtTheNextStep) {
    int calls = 0, completes = 0;
    tweens().CreateSequence().AppendCallback([&] { ++calls; }).OnComplete([&] { ++completes; });
    Sequence forever = tweens().CreateSequence().AppendCallback([&] { ++calls; }).SetLoops(-1);
    EXPECT_EQ(calls, 0);
    Frames(1);
    // Callbacks wait for the first step even on a timeline of no length: two calls there, one from
    // each sequence, then three more from the endless one.
    EXPECT_EQ(calls, 2);
    EXPECT_EQ(completes, 1);
    Frames(3);
    EXPECT_EQ(calls, 5) << "a forever loop of no length plays one cycle a step";
    forever.Kill();
}
