/*
 * Exercises a line's point list and the width and colour read along it. The fixture lets the base
 * set-up run first, then creates an object and adds the line to it, so each test starts with a
 * fresh line. Tests either size the list by count and write points by index, or hand over an array
 * that sets both at once.
 */
#include "engine/render/LineRenderer.h"

#include <array>
#include <stdexcept>

#include "engine/core/GameObject.h"
#include "support/WorldFixture.h"

namespace {

using engine::LineRenderer;
using engine::Vector3;

class LineRendererTest : public WorldFixture {
protected:
    void SetUp() override {
        WorldFixture::SetUp();
        line = engine::GameObject::Create("Guide")->AddComponent<LineRenderer>();
    }

    LineRenderer* line = nullptr;
};

TEST_F(LineRendererTest, PositionsFollowTheCountAndStayInRange) {
    line->SetPositionCount(3);
    line->SetPosition(0, {0, 0.5f, 0});
    line->SetPosition(1, {0, 0.5f, 5});
    line->SetPosition(2, {3, 0.5f, 9});
    EXPECT_EQ(line->positionCount(), 3);
    EXPECT_EQ(line->GetPosition(2), Vector3(3, 0.5f, 9));
    EXPECT_THROW(line->SetPosition(3, {}), std::out_of_range);
    EXPECT_THROW((void)line->GetPosition(-1), std::out_of_range);

    // Shrinking discards the third point for good, so growing back to 3 must not bring (3, 0.5, 9)
    // back.
    line->SetPositionCount(2);
    EXPECT_EQ(line->positions().size(), 2u);
    EXPECT_THROW((void)line->GetPosition(2), std::out_of_range);
    line->SetPositionCount(3);
    EXPECT_EQ(line->GetPosition(2), Vector3()) << "a point brought back by a larger count starts at the origin";

    // A negative count ends up as zero, whereas a negative index throws.
    line->SetPositionCount(-4);
    EXPECT_EQ(line->positionCount(), 0);
}

TEST_F(LineRendererTest, SetAndGetPositionsCopyWhatFits) {
    const std::array<Vector3, 3> points{Vector3(1, 0, 0), Vector3(2, 0, 0), Vector3(3, 0, 0)};
    line->SetPositions(points);
    EXPECT_EQ(line->positionCount(), 3);
    std::array<Vector3, 2> small{};
    // The result is the number of points copied, the smaller of both sizes: 2 of 3 here, and 3
    // into the array of five.
    EXPECT_EQ(line->GetPositions(small), 2);
    EXPECT_EQ(small[1], Vector3(2, 0, 0));
    std::array<Vector3, 5> large{};
    EXPECT_EQ(line->GetPositions(large), 3);
}

TEST_F(LineRendererTest, LocalPointsAreReadInWorldThroughTheObject) {
    line->transform().SetPosition({10, 0, 0});
    line->SetPositionCount(1);
    line->SetPosition(0, {0, 1, 0});
    // World space is the default, so the object's offset of 10 is ignored until the flag is
    // cleared.
    EXPECT_EQ(line->GetWorldPosition(0), Vector3(0, 1, 0));
    line->useWorldSpace = false;
    EXPECT_EQ(line->GetWorldPosition(0), Vector3(10, 1, 0));
}

TEST_F(LineRendererTest, WidthAndColourRunFromStartToEnd) {
    line->startWidth = 0.2f;
    line->endWidth = 0.6f;
    line->widthMultiplier = 2;
    line->startColor = engine::Color(1, 1, 1, 1);
    line->endColor = engine::Color(1, 1, 1, 0);
    EXPECT_FLOAT_EQ(line->WidthAt(0), 0.4f);
    EXPECT_FLOAT_EQ(line->WidthAt(0.5f), 0.8f);
    // Positions past the end are clamped: 0.6 * 2 = 1.2, where extrapolating would give 2.0.
    EXPECT_FLOAT_EQ(line->WidthAt(2), 1.2f);
    EXPECT_FLOAT_EQ(line->ColorAt(0.25f).a, 0.75f);
}

} // namespace
