#include "app/GroundPolygon.h"
#include <gtest/gtest.h>
#include <cmath>

using engine::Vector2;

namespace {

constexpr GroundPolygon::Rect KNIFE{{0, 0}, {0.15f, 0.4f}, 0};

float Width(const GroundPolygon& p) { return p.max().x - p.min().x; }
float Depth(const GroundPolygon& p) { return p.max().y - p.min().y; }

} // namespace

TEST(GroundPolygon, TheCentresOfAKnifeTouchingABoxAreTheBoxGrownByTheKnife) {
    const GroundPolygon square = GroundPolygon::Touching({{2, 3}, {1, 0.5f}, 0}, KNIFE);
    EXPECT_EQ(square.count(), 4);
    EXPECT_NEAR(Width(square), 2.3f, 1e-5f);
    EXPECT_NEAR(Depth(square), 1.8f, 1e-5f);
    EXPECT_NEAR(square.min().x, 0.85f, 1e-5f);
    // A box turned against the knife gives the eight corners of the sum.
    const GroundPolygon turned = GroundPolygon::Touching({{0, 0}, {1, 0.5f}, 30}, KNIFE);
    EXPECT_EQ(turned.count(), 8);
    // A box turned a quarter turn swaps its extents.
    const GroundPolygon quarter = GroundPolygon::Touching({{0, 0}, {1, 0.5f}, 90}, KNIFE);
    EXPECT_EQ(quarter.count(), 4);
    EXPECT_NEAR(Width(quarter), 1.3f, 1e-4f);
    EXPECT_NEAR(Depth(quarter), 2.8f, 1e-4f);
}

TEST(GroundPolygon, ASegmentEntersByTheFaceItMeetsFirst) {
    const GroundPolygon box = GroundPolygon::Touching({{0, 0}, {1, 0.5f}, 0}, KNIFE);
    struct Case {
        Vector2 from, to;
        bool hit;
        float enter;
        Vector2 normal;
    };
    const Case cases[] = {
        {{0, -5}, {0, 5}, true, 0.41f, {0, -1}}, // head on, through the near face
        {{-5, 0}, {5, 0}, true, 0.385f, {-1, 0}}, // from the side
        {{2, -5}, {2, 5}, false, 0, {}}, // passes beside
        {{0, -5}, {0, -1}, false, 0, {}}, // stops short
        {{0, 0}, {0, 5}, true, 0, {}}, // starts inside: no face
    };
    for (const Case& c : cases) {
        const GroundPolygon::Crossing x = box.Cross(c.from, c.to);
        EXPECT_EQ(x.hit, c.hit) << c.from.x << "," << c.from.y;
        if (!c.hit) continue;
        EXPECT_NEAR(x.enter, c.enter, 1e-4f);
        EXPECT_NEAR(x.normal.x, c.normal.x, 1e-5f);
        EXPECT_NEAR(x.normal.y, c.normal.y, 1e-5f);
    }
    // Moved along with a sliding wall: the same segment now passes beside it.
    EXPECT_FALSE(box.Cross({0, -5}, {0, 5}, {3, 0}).hit);
}

TEST(GroundPolygon, APointInsideLeavesByItsNearestFace) {
    const GroundPolygon box = GroundPolygon::Touching({{0, 0}, {1, 0.5f}, 0}, KNIFE);
    float depth = 0;
    const Vector2 normal = box.NearestExit({0.9f, 0.1f}, depth);
    EXPECT_NEAR(normal.x, 1, 1e-5f);
    EXPECT_NEAR(depth, 0.25f, 1e-5f);
}
