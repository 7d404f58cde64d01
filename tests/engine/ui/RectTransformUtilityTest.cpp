/*
 * Checks the conversion of a screen point into a rect's own coordinates and the hit test for such
 * points. One box of 200 x 100 units in the middle of the screen is turned, scaled or tilted
 * through its transform, and the results are compared with points worked out by hand.
 */
#include <gtest/gtest.h>
#include "support/CanvasFixture.h"
#include "engine/ui/RectTransformUtility.h"

using namespace engine;

namespace {

class RectTransformUtilityTest : public CanvasFixture {
protected:
    void SetUp() override {
        CanvasFixture::SetUp();
        // On screen the box runs from (440, 1120) to (640, 1220), with its pivot at (540, 1170).
        box = MakeRect("Box", MakeCanvas(), Centered({200, 100}));
    }
    bool Contains(float x, float y) { return RectTransformUtility::RectangleContainsScreenPoint(RT(box), {x, y}); }
    GameObject* box = nullptr;
};

TEST_F(RectTransformUtilityTest, EdgesAreInsideAndOutsideIsNot) {
    EXPECT_TRUE(Contains(540, 1170));
    EXPECT_TRUE(Contains(440, 1120));
    // The upper right corner counts as inside just like the lower left one, so two boxes that
    // touch both contain the shared edge.
    EXPECT_TRUE(Contains(640, 1220));
    EXPECT_FALSE(Contains(439.9f, 1170));
    EXPECT_FALSE(Contains(540, 1220.1f));
}

TEST_F(RectTransformUtilityTest, RotatedRectsAreTestedOnTheirOwnShape) {
    box->transform().SetLocalEulerAngles({0, 0, 45});
    EXPECT_TRUE(Contains(540, 1170));
    // Inside the bounding box of the turned rect but past its corner.
    EXPECT_FALSE(Contains(540 + 95, 1170 - 95));
    Vector2 local;
    // The point is 100 pixels from the pivot along the 45 degree diagonal, which is the turned
    // rect's own x axis, so it lands at (100, 0).
    ASSERT_TRUE(RectTransformUtility::ScreenPointToLocalPointInRectangle(RT(box), {540 + 70.710678f, 1170 + 70.710678f},
                                                                         local));
    EXPECT_NEAR(local.x, 100, 1e-3f);
    EXPECT_NEAR(local.y, 0, 1e-3f);
}

TEST_F(RectTransformUtilityTest, LocalPointsAreInOwnUnitsFromThePivot) {
    box->transform().SetLocalScale({2, 0.5f, 1});
    Vector2 local;
    ASSERT_TRUE(RectTransformUtility::ScreenPointToLocalPointInRectangle(RT(box), {540 + 100, 1170 + 10}, local));
    // The scale is divided out: 100 / 2 = 50 across and 10 / 0.5 = 20 up.
    EXPECT_NEAR(local.x, 50, 1e-4f);
    EXPECT_NEAR(local.y, 20, 1e-4f);
}

TEST_F(RectTransformUtilityTest, FlatOrEdgeOnRectsContainNothing) {
    // A zero scale cannot be undone, so there is no local point to give, even at the pivot.
    box->transform().SetLocalScale({1, 0, 1});
    EXPECT_FALSE(Contains(540, 1170));
    // The scale goes back to normal first, so that the next failure comes from the edge-on
    // rotation alone.
    box->transform().SetLocalScale({1, 1, 1});
    box->transform().SetLocalEulerAngles({0, 90, 0});
    EXPECT_FALSE(Contains(540, 1170));
    // When the conversion fails, the output must keep what the caller had in it.
    Vector2 untouched{7, 7};
    EXPECT_FALSE(RectTransformUtility::ScreenPointToLocalPointInRectangle(RT(box), {540, 1170}, untouched));
    EXPECT_EQ(untouched, Vector2(7, 7));
}

TEST_F(RectTransformUtilityTest, ATiltedRectIsHitWhereTheViewRayMeetsIt) {
    box->transform().SetLocalEulerAngles({0, 60, 0});
    // Tilted about y, the rect's 100 units of half width show as 50 pixels.
    EXPECT_TRUE(Contains(540 + 49, 1170));
    // The cosine of 60 degrees is 0.5, so 51 pixels mean 102 units along the rect, past its half
    // width of 100; 49 pixels mean 98 and still hit.
    EXPECT_FALSE(Contains(540 + 51, 1170));
}

} // namespace
