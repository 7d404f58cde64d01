/*
 * Checks the fixed ring of pieces that a holder makes once from a template and then hands out in
 * turn. Follow, FollowShow and Show each take the next piece and start it, without asking whether
 * it is still in use. The tests cover creation, wrap-around, reuse during a running fade, reset
 * and the error cases. Timings are counted in frames of 1/60 s.
 */
#include "framework/ui/UIPieceHolder.h"
#include <gtest/gtest.h>
#include <stdexcept>
#include "PieceFixture.h"
#include "engine/core/ObjectRegistry.h"

using namespace engine;
using Frameworks::UI::Utils::UIPiece;
using Frameworks::UI::Utils::UIPieceHolder;

namespace {

class UIPieceHolderTest : public PieceFixture {
protected:
    // Position of a piece in the ring, or -1 if it is not in it; comparison is by address.
    int IndexOf(const UIPieceHolder& h, const UIPiece& p) const {
        for (std::size_t i = 0; i < h.pieces.size(); ++i)
            if (h.pieces[i].Get() == &p) return static_cast<int>(i);
        return -1;
    }
};

// The template has scale 2. Each copy is put at local scale 1 but remembers 2 in originScale,
// which the pop-in later multiplies by the requested scale.
TEST_F(UIPieceHolderTest, CreationMakesHiddenChildrenAtScaleOneWithTheTemplatesScaleKept) {
    UIPiece* prefab = Template(2);
    UIPieceHolder* h = Holder(prefab, 3);
    ASSERT_EQ(h->pieces.size(), 3u);
    EXPECT_EQ(h->index, 0);
    for (const Ref<UIPiece>& ref : h->pieces) {
        ASSERT_TRUE(ref);
        const UIPiece& p = *ref;
        EXPECT_NE(&p, prefab);
        EXPECT_EQ(p.gameObject().parent(), &h->gameObject());
        EXPECT_FALSE(Active(p));
        EXPECT_EQ(p.transform().localScale(), Vector3(1, 1, 1));
        EXPECT_FLOAT_EQ(p.originScale, 2);
        // The copy's references point at its own parts, not at the template's.
        EXPECT_EQ(&p.rectTransform->gameObject(), &p.gameObject());
        EXPECT_EQ(&p.canvasGroup->gameObject(), &p.gameObject());
    }
    EXPECT_EQ(h->gameObject().transform().childCount(), 3);
}

TEST_F(UIPieceHolderTest, AHolderInsideAHiddenScreenMakesItsRingWhenTheScreenIsFirstShown) {
    GameObject* screen = MakeRect("Screen", canvas, Stretch());
    screen->SetActive(false);
    GameObject* g = MakeRect("Holder", screen, Stretch());
    auto* h = g->AddComponent<UIPieceHolder>();
    // Set while the screen is inactive. The ring is made when the holder is first activated, so
    // the template and amount must be in place before that.
    h->piecePrefab = Template(2);
    h->amount = 3;
    EXPECT_TRUE(h->pieces.empty());
    screen->SetActive(true);
    ASSERT_EQ(h->pieces.size(), 3u);
    for (const Ref<UIPiece>& p : h->pieces) {
        EXPECT_FALSE(Active(*p));
        EXPECT_FLOAT_EQ(p->originScale, 2);
    }
    screen->SetActive(false);
    screen->SetActive(true);
    EXPECT_EQ(g->transform().childCount(), 3) << "made once, at the holder's creation";
}

TEST_F(UIPieceHolderTest, TheDefaultRingHandsOutPiecesInTurnAndWraps) {
    UIPieceHolder* h = Holder(Template());
    EXPECT_EQ(h->amount, 5);
    // Eleven requests on five pieces: two full turns and one more, which hands out piece 0 and
    // leaves index at 1.
    const int expected[] = {0, 1, 2, 3, 4, 0, 1, 2, 3, 4, 0};
    for (int want : expected) EXPECT_EQ(IndexOf(*h, h->GetNext()), want);
    EXPECT_EQ(h->index, 1);
}

TEST_F(UIPieceHolderTest, AnIndexWrittenFromOutsideIsBroughtBackIntoTheRing) {
    UIPieceHolder* h = Holder(Template(), 3);
    // With three pieces, 7 wraps to 1. Negative values wrap as well: -1 becomes 2, the last piece,
    // after which index returns to 0.
    h->index = 7;
    EXPECT_EQ(IndexOf(*h, h->GetNext()), 1);
    h->index = -1;
    EXPECT_EQ(IndexOf(*h, h->GetNext()), 2);
    EXPECT_EQ(h->index, 0);
}

TEST_F(UIPieceHolderTest, TheSixthRequestTakesOverTheFirstPieceWithItsOldFadeStillRunning) {
    UIPieceHolder* h = Holder(Template());
    UIPiece& first = h->Show({0, 0, 10}, {}, 1, 0);
    Frames(18); // 0.3 s
    // Four more shows use up the ring, so the next request comes back to piece 0, only 0.3 s into
    // its first show.
    for (int i = 0; i < 4; ++i) h->Show({0, 0, 10}, {}, 1, 0);
    UIPiece& sixth = h->Show({2, 1, 10}, {}, 1, 0);
    EXPECT_EQ(&sixth, &first) << "taken over while still showing";
    EXPECT_TRUE(Near2(Anchored(sixth), Projected({2, 1, 10})));
    Frames(72); // 1.5 s after the first Show: its fade-out ends and hides the piece
    // The earlier fade-out still ends at 1.5 s and hides the piece, although it was shown again at
    // 0.3 s. Piece 1 was started at 0.3 s and stays active until 1.8 s.
    EXPECT_FALSE(Active(first));
    EXPECT_TRUE(Active(*h->pieces[1]));
}

TEST_F(UIPieceHolderTest, TheHoldersCallsPassTheirArgumentsAndWaitHalfASecond) {
    UIPieceHolder* h = Holder(Template(2), 3);
    GameObject* target = GameObject::Create("Target");
    target->transform().SetPosition({1, 0, 10});

    UIPiece& followed = h->Follow(target->transform(), {0, 1, 0}, 3);
    EXPECT_EQ(IndexOf(*h, followed), 0);
    EXPECT_EQ(followed.target, &target->transform());
    EXPECT_EQ(followed.offset, Vector3(0, 1, 0));

    UIPiece& popped = h->FollowShow(target->transform(), {0, 2, 0}, 1.5f);
    EXPECT_EQ(IndexOf(*h, popped), 1);
    EXPECT_TRUE(Near2(Anchored(popped), Projected({1, 2, 10})));

    UIPiece& shown = h->Show({-1, 0, 10}, {0, 1, 0}, 0.5f, 100);
    EXPECT_EQ(IndexOf(*h, shown), 2);
    const Vector2 start = Projected({-1, 1, 10});
    EXPECT_TRUE(Near2(Anchored(shown), start));

    Frames(12);
    // The pop-in ends at originScale times the requested scale after 0.2 s: 2 x 1.5 = 3 here and 2
    // x 0.5 = 1 for the other piece.
    EXPECT_FLOAT_EQ(Scale(popped), 3.0f);
    EXPECT_FLOAT_EQ(Scale(shown), 1.0f);
    Frames(18); // 0.5 s
    EXPECT_FLOAT_EQ(Alpha(popped), 1);
    EXPECT_NEAR(Anchored(shown).y, start.y, 0.01f);
    // 0.1 s past the wait. The 100 unit drift takes 1 s, so the piece has risen by about 10.
    Frames(6);
    EXPECT_LT(Alpha(popped), 1);
    EXPECT_GT(Anchored(shown).y, start.y + 1);
    // 96 frames, or 1.6 s, in total: past the 0.5 s wait and the 1 s fade-out.
    Frames(60);
    EXPECT_FALSE(Active(popped));
    EXPECT_FALSE(Active(shown));
    EXPECT_TRUE(Active(followed)) << "a plain follow does not end by itself";
}

TEST_F(UIPieceHolderTest, ResetHidesEveryPieceAtOnceFadingOnesIncluded) {
    UIPieceHolder* h = Holder(Template());
    GameObject* target = GameObject::Create("Target");
    h->Follow(target->transform(), {}, 1);
    h->Show({0, 0, 10}, {}, 1, 100);
    h->FollowShow(target->transform(), {}, 1);
    // About 0.67 s, beyond the 0.5 s wait, so Reset meets pieces with fade and drift tweens
    // running.
    Frames(40); // the shown pieces are fading and drifting
    const Vector2 drifting = Anchored(*h->pieces[1]);
    h->Reset();
    for (const Ref<UIPiece>& p : h->pieces) {
        EXPECT_FALSE(Active(*p));
        EXPECT_EQ(p->target, nullptr);
    }
    Frames(30);
    EXPECT_EQ(Anchored(*h->pieces[1]), drifting) << "the drift was stopped";
    EXPECT_FALSE(Active(*h->pieces[0]));
}

TEST_F(UIPieceHolderTest, NoObjectIsMadeOrDestroyedAfterCreation) {
    UIPieceHolder* h = Holder(Template(), 4);
    GameObject* target = GameObject::Create("Target");
    Frames(1);
    // Counted after the ring and the target exist, so any later object made by a request would
    // raise the number.
    const std::size_t live = ObjectRegistry::LiveCount();
    // Three requests per round on four pieces shift the starting piece each time, so the pieces go
    // through different mixes of calls. Reset comes in rounds 6 and 13, while others are still
    // running.
    for (int round = 0; round < 20; ++round) {
        h->Show({0, 0, 10}, {}, 1, 50);
        h->FollowShow(target->transform(), {0, 1, 0}, 1);
        h->Follow(target->transform(), {}, 1);
        Frames(10);
        if (round % 7 == 6) h->Reset();
    }
    Frames(120);
    EXPECT_EQ(ObjectRegistry::LiveCount(), live);
    EXPECT_EQ(h->pieces.size(), 4u);
    EXPECT_EQ(h->gameObject().transform().childCount(), 4);
}

// GetNext has to return a reference, so with no pieces it can only throw. Reset merely visits the
// pieces and accepts an empty ring.
TEST_F(UIPieceHolderTest, AnEmptyRingRaisesInsteadOfHandingOutNothing) {
    UIPieceHolder* h = Holder(Template(), 0);
    EXPECT_TRUE(h->pieces.empty());
    EXPECT_THROW(h->GetNext(), std::logic_error);
    EXPECT_THROW(h->Show({0, 0, 10}, {}, 1, 0), std::logic_error);
    EXPECT_NO_THROW(h->Reset());
}

TEST_F(UIPieceHolderTest, AHolderWithoutTemplateLogsTheErrorAndHasNoPieces) {
    // A null template is reported once, with the name of the object, and the ring stays empty.
    UIPieceHolder* h = Holder(nullptr);
    EXPECT_TRUE(h->pieces.empty());
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("[UIPieceHolder] piecePrefab is not set on 'Holder'."), std::string::npos) << errors[0];
}

TEST_F(UIPieceHolderTest, APieceDestroyedFromOutsideRaisesAndTheRingGoesOn) {
    UIPieceHolder* h = Holder(Template(), 3);
    world->DestroyImmediate(&h->pieces[0]->gameObject());
    // The index moves on even though the request throws, so the next call gets piece 1 instead of
    // failing on the dead one again.
    EXPECT_THROW(h->GetNext(), std::runtime_error);
    EXPECT_EQ(IndexOf(*h, h->GetNext()), 1);
    EXPECT_NO_THROW(h->Reset());
}

} // namespace
