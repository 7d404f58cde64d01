/*
 * Checks how a rig follows a target over the ground plane. MakeRig builds a rig whose creation
 * step records the start position and the offset to the target. The tests then move the target,
 * run frames and compare the rig's position with the start plus the expected shift. Later tests
 * cover releasing, replacing and destroying the target, where the rig has to keep its last
 * position.
 */
#include "framework/components/CameraRig.h"

#include "engine/core/GameObject.h"
#include "support/WorldFixture.h"

namespace {

using engine::GameObject;
using engine::Vector3;
using Frameworks::Components::Cameras::CameraRig;

// The tolerance is absolute and applied per axis, so a failure shows which coordinate is off.
void ExpectNear(Vector3 actual, Vector3 expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4f);
    EXPECT_NEAR(actual.y, expected.y, 1e-4f);
    EXPECT_NEAR(actual.z, expected.z, 1e-4f);
}

class CameraRigTest : public WorldFixture {
protected:
    // A rig at (0, 10, -8) made inactive, so its creation step runs once the test has set it up.
    CameraRig* MakeRig(GameObject* followed = nullptr, Vector3 ratio = {1, 1, 1}) {
        GameObject* g = GameObject::Create("CameraRig");
        g->SetActive(false);
        g->transform().SetPosition(START);
        auto* rig = g->AddComponent<CameraRig>();
        rig->followingRatio = ratio;
        // With no followed object the rig's target keeps its initial value, which the test without
        // a target relies on.
        if (followed) rig->target = &followed->transform();
        g->SetActive(true);
        return rig;
    }
    GameObject* MakeTarget(Vector3 at = {0, 1.5f, 0}) {
        GameObject* t = GameObject::Create("Knife");
        t->transform().SetPosition(at);
        return t;
    }

    static constexpr Vector3 START{0, 10, -8};
};

TEST_F(CameraRigTest, CreationRecordsTheStartAndTheOffsetToTheTarget) {
    GameObject* target = MakeTarget({2, 1.5f, 4});
    CameraRig* rig = MakeRig(target);
    ExpectNear(rig->startPosition, START);
    // The offset is rig minus target: (0, 10, -8) - (2, 1.5, 4) = (-2, 8.5, -12).
    ExpectNear(rig->relativePosition, START - Vector3(2, 1.5f, 4));
}

TEST_F(CameraRigTest, WithoutATargetTheRigMovesOnlyThroughResetPosition) {
    CameraRig* rig = MakeRig();
    Frames(5);
    ExpectNear(rig->transform().position(), START);
    rig->transform().SetPosition({3, 3, 3});
    Frames(5);
    ExpectNear(rig->transform().position(), {3, 3, 3});
    rig->ResetPosition();
    // No frame runs between the call and this check, so ResetPosition has to write the position at
    // once.
    ExpectNear(rig->transform().position(), START);
}

TEST_F(CameraRigTest, FollowsEachGroundAxisByItsRatioAndNeverChangesHeight) {
    struct Case {
        const char* name;
        Vector3 ratio;
        Vector3 move;
        Vector3 expected;
    };
    // A ratio scales the target's movement on its axis: half of 10 on x moves the rig by 5. In the
    // last case 3 clamps to 1, so x moves the full 2, and -2 clamps to 0, so z stays.
    const Case cases[] = {
        {"half on x and z", {0.5f, 1, 0.5f}, {10, 0, 0}, START + Vector3(5, 0, 0)},
        {"full follow", {1, 1, 1}, {4, 7, -6}, START + Vector3(4, 0, -6)},
        {"y ratio plays no part", {1, 0, 1}, {0, 9, 2}, START + Vector3(0, 0, 2)},
        {"ratios clamp to 0..1", {3, 1, -2}, {2, 0, 5}, START + Vector3(2, 0, 0)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameObject* target = MakeTarget();
        CameraRig* rig = MakeRig(target, c.ratio);
        // A frame with the target at rest must leave the rig where it is, so a later shift comes
        // from the move alone.
        Frames(1);
        ExpectNear(rig->transform().position(), START);
        target->transform().SetPosition(target->transform().position() + c.move);
        Frames(1);
        ExpectNear(rig->transform().position(), c.expected);
    }
}

TEST_F(CameraRigTest, FollowingHappensAfterThePerFrameWork) {
    GameObject* target = MakeTarget();
    CameraRig* rig = MakeRig(target);
    // A mover that runs in the per-frame step, created after the rig.
    struct Mover : engine::Behaviour {
        void OnFrame() override { transform().SetPosition(transform().position() + Vector3(1, 0, 0)); }
    };
    target->AddComponent<Mover>();
    Frames(3);
    // The target moves 1 unit in each of three frames. A rig that followed before the mover ran
    // would be one step behind, at x = 2.
    ExpectNear(rig->transform().position(), START + Vector3(3, 0, 0));
}

TEST_F(CameraRigTest, AfterReleaseTheRigStaysUntilResetOrANewTarget) {
    GameObject* target = MakeTarget();
    CameraRig* rig = MakeRig(target);
    target->transform().SetPosition({6, 1.5f, 0});
    Frames(1);
    ExpectNear(rig->transform().position(), START + Vector3(6, 0, 0));

    rig->ReleaseTarget();
    target->transform().SetPosition({-20, 1.5f, 30});
    Frames(3);
    ExpectNear(rig->transform().position(), START + Vector3(6, 0, 0));

    rig->SetTarget(&target->transform());
    // The offset is taken afresh from where both stand now: (6, 10, -8) - (-20, 1.5, 30) = (26,
    // 8.5, -38). Setting a target therefore causes no jump.
    ExpectNear(rig->relativePosition, START + Vector3(6, 0, 0) - Vector3(-20, 1.5f, 30));
    target->transform().SetPosition({-18, 1.5f, 31});
    Frames(1);
    // The target moved by (2, 0, 1) since it was set again, so x goes from 6 to 8 and z from -8 to
    // -7.
    ExpectNear(rig->transform().position(), START + Vector3(8, 0, 1));

    rig->ResetPosition();
    rig->SetTarget(nullptr);
    Frames(1);
    ExpectNear(rig->transform().position(), START);
}

TEST_F(CameraRigTest, ADestroyedTargetStopsTheFollowing) {
    GameObject* target = MakeTarget();
    CameraRig* rig = MakeRig(target);
    target->transform().SetPosition({2, 1.5f, 0});
    Frames(1);
    engine::Destroy(target);
    Frames(2);
    ExpectNear(rig->transform().position(), START + Vector3(2, 0, 0));
    // The rig must notice that its target is gone instead of raising an error in the frames after
    // the destruction.
    EXPECT_TRUE(errors.empty());
}

} // namespace
