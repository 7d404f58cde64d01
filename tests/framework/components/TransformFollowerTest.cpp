/*
 * Tests a component that keeps its object at a fixed offset from a target. The fixture places both
 * objects and leaves the follower inactive; a test activates it, which is when the offset is
 * taken, then moves, turns or destroys the target and steps frames. With the target at (1, 0, 2)
 * and the follower at (3, 2, 1), the offset is (2, 2, -1).
 */
#include "framework/components/TransformFollower.h"

#include "engine/core/GameObject.h"
#include "engine/math/Quaternion.h"
#include "support/WorldFixture.h"

namespace {

using engine::GameObject;
using engine::Vector3;
using Frameworks::Components::Utils::TransformFollower;

// Moves its object by a fixed step in every per-frame step.
class Walker : public engine::Behaviour {
public:
    Vector3 step{0.5f, 0, 0.25f};
    void OnFrame() override { transform().SetPosition(transform().position() + step); }
};

class TransformFollowerTest : public WorldFixture {
protected:
    void SetUp() override {
        WorldFixture::SetUp();
        target = GameObject::Create("Target");
        target->transform().SetPosition({1, 0, 2});
        followerObject = GameObject::Create("Follower");
        followerObject->transform().SetPosition({3, 2, 1});
        // The object is inactive while the component is added, so the target can be set before
        // activation takes the offset from it.
        followerObject->SetActive(false);
        follower = followerObject->AddComponent<TransformFollower>();
        follower->target = &target->transform();
    }
    static void ExpectNear(Vector3 actual, Vector3 expected) {
        EXPECT_NEAR(actual.x, expected.x, 1e-4f);
        EXPECT_NEAR(actual.y, expected.y, 1e-4f);
        EXPECT_NEAR(actual.z, expected.z, 1e-4f);
    }

    GameObject* target = nullptr;
    GameObject* followerObject = nullptr;
    TransformFollower* follower = nullptr;
};

TEST_F(TransformFollowerTest, TakesTheOffsetAtCreation) {
    followerObject->SetActive(true);

    ExpectNear(follower->relativePosition, {2, 2, -1});
}

TEST_F(TransformFollowerTest, KeepsTheOffsetToATargetMovedLaterInTheSameFrame) {
    followerObject->SetActive(true);
    // Made after the follower, so its per-frame step runs after the follower's would.
    target->AddComponent<Walker>();

    Frames(10);

    // Ten steps of (0.5, 0, 0.25) take the target from (1, 0, 2) to (6, 0, 4.5). A follower that
    // read the target before Walker moved it would lag one step behind.
    ExpectNear(target->transform().position(), {6, 0, 4.5f});
    ExpectNear(followerObject->transform().position(), {8, 2, 3.5f});
}

TEST_F(TransformFollowerTest, FollowsThePositionOnly) {
    followerObject->SetActive(true);
    target->transform().SetRotation(engine::Quaternion::Euler(0, 90, 0));
    target->transform().SetPosition({0, 0, 0});

    Frames(1);

    // The offset stays in world axes: turned with the target it would be (-1, 2, -2).
    ExpectNear(followerObject->transform().position(), {2, 2, -1});
    EXPECT_NEAR(engine::Quaternion::Angle(followerObject->transform().rotation(), engine::Quaternion::Identity()), 0,
                1e-3f);
}

TEST_F(TransformFollowerTest, StaysWhereItIsOnceTheTargetIsGone) {
    followerObject->SetActive(true);
    target->transform().SetPosition({10, 0, 0});
    Frames(1);
    world->Destroy(target);
    Frames(1);
    // Following had put the object at (12, 2, -1). Moving it by hand shows whether anything still
    // pulls it back there.
    followerObject->transform().SetPosition({0, 5, 0});

    Frames(2);

    ExpectNear(followerObject->transform().position(), {0, 5, 0});
    EXPECT_TRUE(errors.empty());
}

} // namespace
