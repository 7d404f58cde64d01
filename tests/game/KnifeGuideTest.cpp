/*
 * Checks the aiming line the knife guide builds: its length, its single reflection on an obstacle
 * and the points and opacity it hands to a line renderer. Each test places walls, runs a frame so
 * that the line is rebuilt, and then reads the points back. Wall positions name the centre, so the
 * face the line meets lies half the thickness, 0.25, nearer to the guide.
 */
#include <cmath>
#include "game/HitObjectFixture.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Material.h"
#include "game/KnifeGuide.h"

using namespace engine;

namespace {

// The guide stands where the held knife does, at (0, 1.5, 0) facing +z;
// its line starts half a unit above it.
class KnifeGuideLine : public HitObjectFixture {
protected:
    void SetUp() override {
        HitObjectFixture::SetUp();
        GameObject* g = GameObject::Create("KnifeGuide");
        g->transform().SetPosition({0, 1.5f, 0});
        guide = g->AddComponent<KnifeGuide>();
    }
    void ExpectPoint(int index, Vector3 expected) {
        const Vector3 p = guide->GetPosition(index);
        EXPECT_NEAR(p.x, expected.x, 1e-3) << "point " << index;
        EXPECT_NEAR(p.y, expected.y, 1e-3) << "point " << index;
        EXPECT_NEAR(p.z, expected.z, 1e-3) << "point " << index;
    }
    static constexpr Vector3 START{0, 2, 0};
    // A wall turned 45 degrees sends the line off along -x; its near face
    // crosses the guide's path this far ahead.
    static inline const float ANGLED_HIT = 5 - 0.25f * std::sqrt(2.0f);

    KnifeGuide* guide = nullptr;
};

} // namespace

TEST_F(KnifeGuideLine, WithNothingAheadTheLineIsTwentyUnitsStraight) {
    Frames(1);
    ASSERT_EQ(guide->positionCount(), 2);
    ExpectPoint(0, START);
    ExpectPoint(1, {0, 2, 20});
}

TEST_F(KnifeGuideLine, OnlyTheObstacleLayerBendsTheLine) {
    // The same wall as in the reflection test below, differing only in its layer.
    MakeWall({0, 1.5f, 5}, {10, 4, 0.5f}, 45, "Default");
    Frames(1);
    ASSERT_EQ(guide->positionCount(), 2);
    ExpectPoint(1, {0, 2, 20});
}

TEST_F(KnifeGuideLine, AnObstacleAheadReflectsTheRestOfTheLength) {
    MakeWall({0, 1.5f, 5}, {10, 4, 0.5f}, 45);
    Frames(1);
    ASSERT_EQ(guide->positionCount(), 3);
    ExpectPoint(0, START);
    ExpectPoint(1, {0, 2, ANGLED_HIT});
    // Of the 20 units about 4.646 are used up before the wall, and the remaining 15.354 run along
    // -x.
    ExpectPoint(2, {-(20 - ANGLED_HIT), 2, ANGLED_HIT});
}

TEST_F(KnifeGuideLine, AWallFiveUnitsAheadSendsFifteenUnitsBack) {
    MakeWall({0, 1.5f, 5.25f}, {10, 4, 0.5f});
    Frames(1);
    ASSERT_EQ(guide->positionCount(), 3);
    ExpectPoint(1, {0, 2, 5});
    // The face is at 5.25 - 0.25 = 5. The 15 units left run straight back, and 5 - 15 = -10.
    ExpectPoint(2, {0, 2, -10});
}

TEST_F(KnifeGuideLine, AFirstHitBeyondTwentyUnitsEndsTheLineOnIt) {
    MakeWall({0, 1.5f, 30.25f}, {10, 4, 0.5f});
    Frames(1);
    ASSERT_EQ(guide->positionCount(), 2);
    // The hit is at 30.25 - 0.25 = 30. No length remains for a reflected part, so there are two
    // points, yet the line is drawn to the hit and not cut at 20.
    ExpectPoint(1, {0, 2, 30});
}

TEST_F(KnifeGuideLine, ASecondHitBeyondTheRemainingLengthStillEndsOnIt) {
    MakeWall({0, 1.5f, 5}, {10, 4, 0.5f}, 45);
    // Its near face is at x -30, far beyond the 15.354 units left after the first wall, and it
    // spans z 0 to 10, so the reflected line does meet it.
    MakeWall({-30.25f, 1.5f, 5}, {0.5f, 4, 10});
    Frames(1);
    ASSERT_EQ(guide->positionCount(), 3);
    ExpectPoint(2, {-30, 2, ANGLED_HIT});
}

TEST_F(KnifeGuideLine, TheLineFollowsTheGuideEveryFrame) {
    MakeWall({0, 1.5f, 5}, {10, 4, 0.5f}, 45);
    Frames(1);
    ASSERT_EQ(guide->positionCount(), 3);
    // Now the guide faces +x. The nearest corner of the turned wall stays at about z 1.29, so the
    // path along z 0 is free.
    guide->transform().SetEulerAngles({0, 90, 0});
    Frames(1);
    ASSERT_EQ(guide->positionCount(), 2);
    ExpectPoint(1, {20, 2, 0});
    // The point count fell from three to two, so index 2 from the previous frame is no longer
    // valid.
    EXPECT_THROW(guide->GetPosition(2), std::out_of_range);
}

TEST_F(KnifeGuideLine, TheLineRendererShowsTheLineAndItsOwnMaterialTheAlpha) {
    GameObject* g = GameObject::Create("DrawnGuide");
    // Inactive until the renderer, its material and the guide's reference to it are in place,
    // because the guide takes its material instance on activation.
    g->SetActive(false);
    g->transform().SetPosition({0, 1.5f, 0});
    auto* line = g->AddComponent<LineRenderer>();
    auto shared = Material::Create("Guide");
    shared->SetFloat("_Alpha", 1);
    line->SetSharedMaterial(shared);
    auto* drawn = g->AddComponent<KnifeGuide>();
    drawn->lineRenderer = line;
    g->SetActive(true);
    ASSERT_NE(drawn->material, nullptr);
    EXPECT_NE(drawn->material, shared) << "the guide takes the renderer's own instance";
    drawn->SetAlpha(0.25f);
    EXPECT_FLOAT_EQ(drawn->alpha(), 0.25f);
    EXPECT_FLOAT_EQ(drawn->material->GetFloat("_Alpha"), 0.25f);
    EXPECT_FLOAT_EQ(line->material()->GetFloat("_Alpha"), 0.25f);
    EXPECT_FLOAT_EQ(shared->GetFloat("_Alpha"), 1) << "other users of the shared material keep theirs";
    // Gives the line a reflection, so that three points are compared instead of two.
    MakeWall({0, 1.5f, 5.25f}, {10, 4, 0.5f});
    Frames(1);
    ASSERT_EQ(line->positionCount(), 3);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(line->GetPosition(i), drawn->GetPosition(i));
}

TEST_F(KnifeGuideLine, AlphaOnlyChangesTheOpacity) {
    guide->SetAlpha(0);
    Frames(1);
    EXPECT_FLOAT_EQ(guide->alpha(), 0);
    EXPECT_EQ(guide->positionCount(), 2) << "the line is built whatever the alpha";
}
