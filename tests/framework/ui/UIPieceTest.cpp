/*
 * Checks a single piece: how world points are projected onto the canvas, and how Show, Follow,
 * FollowShow and Hide change its position, scale, opacity and active state over time. Show places
 * the piece once, pops it in, waits, then drifts and fades it out. Follow places it anew each
 * frame, and FollowShow combines that with the pop-in and fade-out. Times are checked by stepping
 * frames of 1/60 s, so 12, 30 and 90 frames mark the end of the pop, the wait and the fade.
 */
#include "framework/ui/UIPiece.h"
#include <gtest/gtest.h>
#include <algorithm>
#include "PieceFixture.h"

using namespace engine;
using Frameworks::UI::Utils::UIPiece;

namespace {

class UIPieceTest : public PieceFixture {
protected:
    // One live piece from a template of scale 2 (holder of one).
    UIPiece& Piece() { return *Holder(Template(2), 1)->pieces[0]; }

    // A fresh object at the given position; the reference is valid only as long as that object
    // lives.
    Transform& Target(Vector3 position) {
        GameObject* g = GameObject::Create("Target");
        g->transform().SetPosition(position);
        return g->transform();
    }
};

TEST_F(UIPieceTest, CreationTakesTheScaleAndHidesThePiece) {
    GameObject* g = GameObject::Create("Loose");
    g->transform().SetLocalScale({3, 3, 3});
    auto* piece = g->AddComponent<UIPiece>();
    EXPECT_FLOAT_EQ(piece->originScale, 3);
    // Creation switches the object off, so a piece has to be shown or made to follow before it can
    // be seen.
    EXPECT_FALSE(g->activeSelf());
    EXPECT_EQ(piece->target, nullptr);
    EXPECT_EQ(piece->offset, Vector3());
}

// A viewport point, the canvas position expected for it and the screen size it is tried on.
struct ProjectionCase {
    Vector2 viewport;
    Vector2 anchored;
    int screenWidth;
    int screenHeight;
};

// Each expected value is (viewport - 0.5) times the 1080 x 2340 canvas: 0.25 gives -0.25 x 1080 =
// -270 and 0.75 gives 0.25 x 2340 = 585.
TEST_F(UIPieceTest, ProjectionPlacesViewportPointsOnTheReferenceCanvas) {
    const ProjectionCase cases[] = {
        {{0.5f, 0.5f}, {0, 0}, 1080, 2340},
        {{1, 1}, {540, 1170}, 1080, 2340},
        {{0, 0}, {-540, -1170}, 1080, 2340},
        {{0.25f, 0.75f}, {-270, 585}, 1080, 2340},
        // The canvas stays 1080 x 2340 whatever the screen.
        {{1, 1}, {540, 1170}, 1080, 1920},
        {{0.75f, 0.25f}, {270, -585}, 1440, 2560},
    };
    for (const ProjectionCase& c : cases) {
        world->SetScreenSize(c.screenWidth, c.screenHeight);
        // Projects back from the viewport at depth 10, so the world point fits the camera at the
        // current screen size.
        const Vector3 point = camera->ViewportToWorldPoint({c.viewport.x, c.viewport.y, 10});
        Vector2 out;
        ASSERT_TRUE(UIPiece::Project(point, out));
        EXPECT_TRUE(Near2(out, c.anchored, 0.05f))
            << c.viewport.x << ", " << c.viewport.y << " on " << c.screenWidth << " x " << c.screenHeight;
    }
}

TEST_F(UIPieceTest, APointBehindTheCameraIsPlacedByTheSameFormulaAndStaysShown) {
    UIPiece& piece = Piece();
    const Vector3 behind{2, 1, -10};
    piece.Show(behind, {}, 1, 0, 0.5f);
    EXPECT_TRUE(Near2(Anchored(piece), Projected(behind)));
    // 20 frames are about 0.33 s, still inside the 0.5 s wait, so a missing piece here would mean
    // it was hidden for being behind the camera.
    Frames(20);
    EXPECT_TRUE(Active(piece));
    EXPECT_FLOAT_EQ(Alpha(piece), 1);
}

TEST_F(UIPieceTest, WithoutAMainCameraNothingIsPlacedAndNothingFails) {
    UIPiece& piece = Piece();
    // A recognisable position, to show later that it was not overwritten.
    piece.rectTransform->SetAnchoredPosition({12, 34});
    camera->SetEnabled(false);
    Vector2 out{7, 7};
    EXPECT_FALSE(UIPiece::Project({0, 0, 10}, out));
    // On failure the output argument keeps its old value, so callers must test the result before
    // using it.
    EXPECT_EQ(out, Vector2(7, 7));
    piece.Show({0, 0, 10}, {}, 1, 0, 0.5f);
    Frames(2);
    EXPECT_EQ(Anchored(piece), Vector2(12, 34));
    EXPECT_TRUE(Active(piece));
    EXPECT_TRUE(errors.empty());
}

TEST_F(UIPieceTest, ShowPopsInHoldsStillThenDriftsAndFadesOut) {
    UIPiece& piece = Piece();
    const Vector3 at{1, 0, 10}, offset{0, 1, 0};
    piece.Show(at, offset, 1.5f, 100, 0.5f);
    const Vector2 start = Projected(at + offset);
    EXPECT_TRUE(Near2(Anchored(piece), start)) << "placed at once";
    EXPECT_TRUE(Active(piece));
    EXPECT_EQ(Alpha(piece), 0);
    EXPECT_EQ(Scale(piece), 0);

    float peak = 0;
    // The pop lasts 12 frames and the fade-in 3. The peak is tracked because the scale passes its
    // final value of 3 and then settles back on it.
    for (int frame = 1; frame <= 12; ++frame) {
        Frames(1);
        peak = std::max(peak, Scale(piece));
        if (frame < 3) {
            EXPECT_GT(Alpha(piece), 0);
            EXPECT_LT(Alpha(piece), 1);
        } else if (frame == 3) {
            EXPECT_FLOAT_EQ(Alpha(piece), 1) << "faded in over 0.05 s";
        }
    }
    EXPECT_GT(peak, 3.0f) << "out-back overshoots";
    EXPECT_FLOAT_EQ(Scale(piece), 3.0f) << "originScale 2 x scale 1.5 after 0.2 s";

    Frames(18); // 0.5 s
    EXPECT_TRUE(Near2(Anchored(piece), start)) << "still until the wait ends";
    EXPECT_FLOAT_EQ(Alpha(piece), 1);

    // Frame 60. The drift started at 0.5 s and takes 1 s, so half of the 100 units is covered.
    Frames(30); // 1.0 s: half way through the drift, linear
    EXPECT_NEAR(Anchored(piece).y, start.y + 50, 0.5f);
    EXPECT_NEAR(Anchored(piece).x, start.x, 0.01f);
    EXPECT_GT(Alpha(piece), 0);
    EXPECT_LT(Alpha(piece), 1);
    EXPECT_TRUE(Active(piece));

    // Frame 89, one before the end. The piece is switched off only by the last step, when its
    // alpha reaches zero.
    Frames(29); // just before 1.5 s
    EXPECT_TRUE(Active(piece));
    Frames(1); // 1.5 s
    EXPECT_FALSE(Active(piece));
    EXPECT_EQ(Alpha(piece), 0);
    EXPECT_NEAR(Anchored(piece).y, start.y + 100, 0.01f);
}

TEST_F(UIPieceTest, ShowLeavesTheFollowedTargetAlone) {
    UIPiece& piece = Piece();
    Transform& t = Target({0, 0, 10});
    piece.Follow(t, {}, 1);
    piece.Show({3, 0, 10}, {}, 1, 0, 0.5f);
    // Show does not clear target; a caller that wants the following to end has to call Hide.
    EXPECT_EQ(piece.target, &t);
}

TEST_F(UIPieceTest, FollowStartsFollowingOnTheNextFrameAndNeverEndsByItself) {
    UIPiece& piece = Piece();
    piece.rectTransform->SetAnchoredPosition({5, 5});
    // Follow must raise this to 1 at once, without a fade-in.
    piece.canvasGroup->alpha = 0.2f;
    Transform& t = Target({1, 0, 10});
    piece.Follow(t, {0, 2, 0}, 7);
    EXPECT_TRUE(Active(piece));
    EXPECT_EQ(Alpha(piece), 1);
    EXPECT_EQ(piece.target, &t);
    // The first placement comes with the next frame, so for the rest of this one the piece is
    // active at its old position.
    EXPECT_EQ(Anchored(piece), Vector2(5, 5)) << "not placed within the call";
    EXPECT_EQ(Scale(piece), 1) << "scale is not used";
    Frames(1);
    EXPECT_TRUE(Near2(Anchored(piece), Projected({1, 2, 10})));
    // The target is read anew each frame and the offset added: (-2, 1, 12) + (0, 2, 0) = (-2, 3,
    // 12).
    t.SetPosition({-2, 1, 12});
    Frames(1);
    EXPECT_TRUE(Near2(Anchored(piece), Projected({-2, 3, 12})));
    Frames(300);
    EXPECT_TRUE(Active(piece));
    EXPECT_EQ(Alpha(piece), 1);
}

TEST_F(UIPieceTest, FollowShowDoesNotJumpAfterItsFirstFrame) {
    UIPiece& piece = Piece();
    Transform& t = Target({1, 0, 10});
    // Unlike Follow, this places the piece within the call, and the per-frame following must use
    // the same offset, or the piece would jump on its next frame.
    piece.FollowShow(t, {0, 2, 0}, 1, 0.5f);
    const Vector2 first = Anchored(piece);
    EXPECT_TRUE(Near2(first, Projected({1, 2, 10}))) << "placed at once at target + offset";
    Frames(1);
    EXPECT_TRUE(Near2(Anchored(piece), first)) << "the following keeps the same offset";
    t.SetPosition({-1, 0, 12});
    Frames(1);
    EXPECT_TRUE(Near2(Anchored(piece), Projected({-1, 2, 12})));
}

TEST_F(UIPieceTest, FollowShowPopsInThenFadesOutAndStopsFollowing) {
    UIPiece& piece = Piece();
    Transform& t = Target({0, 0, 10});
    piece.FollowShow(t, {}, 1.5f, 0.5f);
    EXPECT_TRUE(Active(piece));
    // Opaque from the start, unlike Show, which fades in; only the scale grows from 0.
    EXPECT_EQ(Alpha(piece), 1);
    EXPECT_EQ(Scale(piece), 0);
    Frames(12);
    EXPECT_FLOAT_EQ(Scale(piece), 3.0f);
    Frames(18);
    EXPECT_FLOAT_EQ(Alpha(piece), 1) << "opaque until the wait ends";
    Frames(30);
    EXPECT_GT(Alpha(piece), 0);
    EXPECT_LT(Alpha(piece), 1);
    // The target is still followed during the fade-out and is let go when the piece is hidden at
    // 1.5 s.
    EXPECT_EQ(piece.target, &t);
    Frames(30);
    EXPECT_FALSE(Active(piece));
    EXPECT_EQ(piece.target, nullptr);
}

TEST_F(UIPieceTest, ADestroyedTargetStopsTheFollowing) {
    UIPiece& piece = Piece();
    Transform& t = Target({1, 0, 10});
    piece.Follow(t, {}, 1);
    Frames(1);
    const Vector2 last = Anchored(piece);
    // The piece notices the loss in a later frame, clears target and stays active at its last
    // position. Hiding it is left to the caller.
    world->Destroy(&t.gameObject());
    Frames(3);
    EXPECT_EQ(piece.target, nullptr);
    EXPECT_EQ(Anchored(piece), last);
    EXPECT_TRUE(Active(piece));
    EXPECT_TRUE(errors.empty());
}

TEST_F(UIPieceTest, HideStopsPlacementScaleAndMoveButNotTheOpacity) {
    UIPiece& piece = Piece();
    Transform& t = Target({0, 0, 10});
    piece.Follow(t, {}, 1);
    // Show after Follow leaves both at work, so Hide has the following, the pop and the drift to
    // stop.
    piece.Show({1, 0, 10}, {}, 1, 100, 0.5f);
    // Two frames are about 0.03 s of the 0.2 s pop, so the scale is still between 0 and 2.
    Frames(2);
    const float scale = Scale(piece);
    ASSERT_GT(scale, 0);
    ASSERT_LT(scale, 2) << "early in the pop";
    const Vector2 at = Anchored(piece);
    piece.Hide();
    EXPECT_FALSE(Active(piece));
    EXPECT_EQ(piece.target, nullptr);
    // 42 frames, or 0.7 s, since Show. The wait is over, so a drift that was still running would
    // have moved the piece by now.
    Frames(40);
    EXPECT_EQ(Scale(piece), scale) << "the pop was stopped, not completed";
    EXPECT_EQ(Anchored(piece), at) << "the drift was stopped";
    EXPECT_LT(Alpha(piece), 1) << "the fade-out still runs";
    // 1.7 s since Show, past the end of the fade-out at 1.5 s. Its writes to the opacity have not
    // switched the hidden piece on again.
    Frames(60);
    EXPECT_EQ(Alpha(piece), 0);
    EXPECT_FALSE(Active(piece));
}

} // namespace
