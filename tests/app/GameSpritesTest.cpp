/*
 * Checks the shapes the game registers for its sprites: the kind of each, and whether the polygons
 * they are made of can be drawn as they stand. The fixture registers them before each test and
 * resets the engine's static state after it.
 */
#include <gtest/gtest.h>
#include <string>
#include "app/GameSprites.h"
#include "engine/core/StaticResets.h"
#include "engine/render/SpriteRegistry.h"

using engine::SpriteRegistry;
using engine::Vector2;

namespace {

class GameSpritesTest : public ::testing::Test {
protected:
    void SetUp() override { GameSprites::Register(); }
    void TearDown() override { engine::StaticResets::ResetAll(); }
};

// Twice the signed area of the triangle o, a, b, positive for a counter-clockwise turn: (0,0),
// (1,0), (0,1) gives 1.
float Cross(Vector2 o, Vector2 a, Vector2 b) { return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x); }

} // namespace

TEST_F(GameSpritesTest, TheTrailIsAStreakAndTheIconASilhouette) {
    ASSERT_EQ(GameSprites::Names().size(), 2u);
    ASSERT_NE(SpriteRegistry::Find("KnifeTrail"), nullptr);
    EXPECT_EQ(SpriteRegistry::Find("KnifeTrail")->kind, SpriteRegistry::Shape::Kind::Streak);
    ASSERT_NE(SpriteRegistry::Find("KnifeIcon"), nullptr);
    EXPECT_EQ(SpriteRegistry::Find("KnifeIcon")->kind, SpriteRegistry::Shape::Kind::Silhouette);
}

// The renderer fans each part from its first point, which draws only convex,
// counter-clockwise polygons as given; all of them stay inside the sprite's rect.
TEST_F(GameSpritesTest, EverySilhouettePartIsAConvexCounterClockwisePolygonInsideTheRect) {
    for (std::string_view name : GameSprites::Names()) {
        const SpriteRegistry::Shape* shape = SpriteRegistry::Find(name);
        ASSERT_NE(shape, nullptr) << name;
        for (std::size_t k = 0; k < shape->parts.size(); ++k) {
            SCOPED_TRACE(std::string(name) + " part " + std::to_string(k));
            const auto& p = shape->parts[k].points;
            ASSERT_GE(p.size(), 3u);
            for (std::size_t i = 0; i < p.size(); ++i) {
                EXPECT_TRUE(p[i].x >= 0 && p[i].x <= 1 && p[i].y >= 0 && p[i].y <= 1) << "point " << i;
                // The indices wrap round to test the closing corners too. Zero fails, so three
                // points in a line or a repeated point are refused.
                EXPECT_GT(Cross(p[i], p[(i + 1) % p.size()], p[(i + 2) % p.size()]), 0) << "turn at " << i + 1;
            }
        }
    }
}
