/*
 * Moves an object frame by frame and checks which positions its trail records, keeps and drops.
 * Each frame can add a point at the object's world position if it is far enough from the last one
 * kept, and points leave when they grow too old or the ring is full. Index 0 is the oldest point.
 * The fixture steps the world itself, so positions and times are exact enough to compare.
 */
#include "engine/render/TrailRenderer.h"

#include <stdexcept>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "support/WorldFixture.h"

namespace {

using engine::TrailRenderer;
using engine::Vector3;

class TrailRendererTest : public WorldFixture {
protected:
    void SetUp() override {
        WorldFixture::SetUp();
        trail = engine::GameObject::Create("Hand")->AddComponent<TrailRenderer>();
    }

    TrailRenderer* trail = nullptr;

    // One frame with the object moved to x first.
    void MoveAndStep(float x) {
        // The move comes before the frame because the trail samples the position while the frame
        // runs.
        trail->transform().SetPosition({x, 0, 0});
        Frames(1);
    }
};

TEST_F(TrailRendererTest, RecordsTheWorldPositionAfterEachFrameOncePastTheMinimumDistance) {
    trail->minVertexDistance = 0.5f;
    MoveAndStep(0);
    MoveAndStep(0.2f);
    MoveAndStep(0.6f);
    MoveAndStep(1.0f);
    // Distance is measured from the last recorded point, not from the last frame: 0.2 is too near
    // to 0, 0.6 is far enough, and 1.0 is only 0.4 past 0.6.
    ASSERT_EQ(trail->positionCount(), 2);
    EXPECT_EQ(trail->GetPosition(0), Vector3(0, 0, 0));
    EXPECT_EQ(trail->GetPosition(1), Vector3(0.6f, 0, 0));
    EXPECT_THROW((void)trail->GetPosition(2), std::out_of_range);
}

TEST_F(TrailRendererTest, PointsOlderThanTheTimeAreDropped) {
    trail->time = 0.5f;
    // With no minimum distance, only age limits the number of points.
    trail->minVertexDistance = 0;
    for (int i = 0; i < 30; ++i) MoveAndStep(static_cast<float>(i));
    // Points live 0.5 s: the newest 31 frames' worth at most, and the oldest kept is at most 0.5 s old.
    const double now = engine::Time::time();
    ASSERT_GT(trail->positionCount(), 0);
    EXPECT_LE(now - trail->GetPointTime(0), 0.5 + 1e-9);
    // The oldest point must also be within one frame of the limit, or points would be dropped too
    // early. The 1e-9 absorbs rounding.
    EXPECT_GT(now - trail->GetPointTime(0), 0.5 - 1.0 / 60 - 1e-9);
    EXPECT_EQ(trail->GetPosition(trail->positionCount() - 1), Vector3(29, 0, 0));
    const int kept = trail->positionCount();
    EXPECT_GE(kept, 30); // 0.5 s of 1/60 s frames, both ends included
    EXPECT_LE(kept, 31);

    trail->emitting = false;
    // Longer than the 0.5 s a point lives, so even the newest one has expired.
    Seconds(0.6);
    EXPECT_EQ(trail->positionCount(), 0) << "old points still expire while not emitting";
}

TEST_F(TrailRendererTest, FullRingDropsTheOldestWithoutGrowing) {
    trail->SetCapacity(4);
    trail->minVertexDistance = 0;
    for (int i = 0; i < 10; ++i) MoveAndStep(static_cast<float>(i));
    EXPECT_EQ(trail->capacity(), 4);
    ASSERT_EQ(trail->positionCount(), 4);
    // Ten positions pass through four places, so 6, 7, 8 and 9 remain, oldest first.
    for (int i = 0; i < 4; ++i) EXPECT_EQ(trail->GetPosition(i).x, static_cast<float>(6 + i));
}

TEST_F(TrailRendererTest, DisabledOrClearedTrailsRecordNothing) {
    trail->minVertexDistance = 0;
    MoveAndStep(1);
    trail->Clear();
    EXPECT_EQ(trail->positionCount(), 0);
    trail->SetEnabled(false);
    MoveAndStep(2);
    MoveAndStep(3);
    EXPECT_EQ(trail->positionCount(), 0);
    trail->SetEnabled(true);
    MoveAndStep(4);
    // Positions 2 and 3 passed while the trail was disabled and are not filled in afterwards.
    ASSERT_EQ(trail->positionCount(), 1);
    EXPECT_EQ(trail->GetPosition(0).x, 4.0f);
}

TEST_F(TrailRendererTest, FollowsTheWorldPositionOfAChildObject) {
    engine::GameObject* parent = engine::GameObject::Create("Parent");
    parent->transform().SetPosition({0, 5, 0});
    trail->gameObject().SetParent(parent, false);
    // Set after parenting, so it is relative to the parent: (0, 5, 0) plus (1, 0, 0) gives the
    // recorded (1, 5, 0).
    trail->transform().SetLocalPosition({1, 0, 0});
    Frames(1);
    ASSERT_EQ(trail->positionCount(), 1);
    EXPECT_EQ(trail->GetPosition(0), Vector3(1, 5, 0));
}

} // namespace
