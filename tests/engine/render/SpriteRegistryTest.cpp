/*
 * Registers sprite shapes by name and looks them up again. A shape is a disc, a streak or a
 * silhouette made of parts, and one that has no name or nothing to draw is refused as a whole.
 * Registering an existing name replaces its shape, built-in names included, and a reset brings the
 * built-in set back. The registry is static, so the fixture resets it after each test.
 */
#include <gtest/gtest.h>
#include "engine/core/StaticResets.h"
#include "engine/render/SpriteRegistry.h"

using engine::SpriteRegistry;
using Kind = SpriteRegistry::Shape::Kind;

namespace {

class SpriteRegistryTest : public ::testing::Test {
protected:
    void TearDown() override { engine::StaticResets::ResetAll(); }
};

// The smallest part that is accepted: three points, with a shade of 0.5.
SpriteRegistry::Part Triangle() { return {{{0, 0}, {1, 0}, {0.5f, 1}}, 0.5f}; }

} // namespace

TEST_F(SpriteRegistryTest, TheEnginesOwnShapesAreThereAndOtherNamesFindNothing) {
    ASSERT_NE(SpriteRegistry::Find("Circle"), nullptr);
    EXPECT_EQ(SpriteRegistry::Find("Circle")->kind, Kind::Disc);
    ASSERT_NE(SpriteRegistry::Find("Trail"), nullptr);
    EXPECT_EQ(SpriteRegistry::Find("Trail")->kind, Kind::Streak);
    EXPECT_EQ(SpriteRegistry::Find("Arrow"), nullptr);
    EXPECT_EQ(SpriteRegistry::Find(""), nullptr);
}

TEST_F(SpriteRegistryTest, ShapesThatCannotBeDrawnAreRefused) {
    struct Case {
        const char* what;
        const char* name;
        SpriteRegistry::Shape shape;
    };
    // In the last case the first part is valid, yet the two-point part makes the whole silhouette
    // fail.
    const Case cases[] = {
        {"an empty name", "", SpriteRegistry::Shape::Disc()},
        {"a silhouette of nothing", "Arrow", SpriteRegistry::Shape::Silhouette({})},
        {"a part of two points", "Arrow", SpriteRegistry::Shape::Silhouette({Triangle(), {{{0, 0}, {1, 1}}, 1}})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_FALSE(SpriteRegistry::Register(c.name, c.shape));
        // A refused shape must not be left under its name, not even in part.
        EXPECT_EQ(SpriteRegistry::Find(c.name), nullptr);
    }
}

TEST_F(SpriteRegistryTest, ARegisteredShapeIsFoundReplacedByNameAndGoneAfterAReset) {
    ASSERT_TRUE(SpriteRegistry::Register("Arrow", SpriteRegistry::Shape::Silhouette({Triangle()})));
    const SpriteRegistry::Shape* arrow = SpriteRegistry::Find("Arrow");
    ASSERT_NE(arrow, nullptr);
    ASSERT_EQ(arrow->parts.size(), 1u);
    EXPECT_EQ(arrow->parts[0].points.size(), 3u);
    EXPECT_FLOAT_EQ(arrow->parts[0].shade, 0.5f);

    ASSERT_TRUE(SpriteRegistry::Register("Arrow", SpriteRegistry::Shape::Streak()));
    // Looked up anew, since the pointer taken earlier was for the shape now replaced.
    EXPECT_EQ(SpriteRegistry::Find("Arrow")->kind, Kind::Streak);
    // The engine's own names may be given other shapes, and get theirs back with a reset.
    ASSERT_TRUE(SpriteRegistry::Register("Circle", SpriteRegistry::Shape::Streak()));
    EXPECT_EQ(SpriteRegistry::Find("Circle")->kind, Kind::Streak);

    // Resets this registry directly, where the fixture goes through the reset of all statics.
    SpriteRegistry::Reset();
    EXPECT_EQ(SpriteRegistry::Find("Arrow"), nullptr);
    EXPECT_EQ(SpriteRegistry::Find("Circle")->kind, Kind::Disc);
}
