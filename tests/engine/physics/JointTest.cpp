/*
 * Ties a box to a kinematic anchor with fixed, hinge and character joints and checks that
 * distance, pose and angle limits hold as the world steps. Pendulum has to run first, because it
 * fills the members that Link and Distance read; Link then adds the joint to the bob and connects
 * it to the anchor. Most cases put the bob one unit along x and let gravity swing it.
 */
#include "engine/physics/Joint.h"
#include <gtest/gtest.h>
#include <cmath>
#include "engine/core/World.h"
#include "engine/physics/CharacterJoint.h"
#include "engine/physics/FixedJoint.h"
#include "engine/physics/HingeJoint.h"
#include "tests/engine/physics/PhysicsFixture.h"

using namespace engine;

class JointTest : public PhysicsFixture {
protected:
    // A kinematic anchor at the origin and a falling bob `offset` away from it.
    void Pendulum(Vector3 offset) {
        anchor = Box("Anchor", {0, 0, 0}, {0.2f, 0.2f, 0.2f});
        anchorBody = Body(anchor, true);
        bob = Box("Bob", offset, {0.4f, 0.4f, 0.4f});
        bobBody = Body(bob, false, true);
    }
    template <class J>
    J* Link(Vector3 anchorInBob) {
        // The anchor point is in the bob's own space, so passing the negated offset puts the pivot
        // at the centre of the anchor box. Distance then stays equal to the offset's length while
        // the joint holds.
        J* j = bob->AddComponent<J>();
        j->SetConnectedBody(anchorBody);
        j->SetAnchor(anchorInBob);
        return j;
    }
    float Distance() const { return Vector3::Distance(bob->transform().position(), anchor->transform().position()); }

    GameObject *anchor = nullptr, *bob = nullptr;
    Rigidbody *anchorBody = nullptr, *bobBody = nullptr;
};

TEST_F(JointTest, FixedJointHoldsTheBodiesInTheirPose) {
    Pendulum({1, 0, 0});
    Link<FixedJoint>({-1, 0, 0});
    const Quaternion start = bob->transform().rotation();
    Seconds(2);
    EXPECT_NEAR(bob->transform().position().x, 1.0f, 0.02f);
    EXPECT_NEAR(bob->transform().position().y, 0.0f, 0.02f);
    EXPECT_LT(Quaternion::Angle(bob->transform().rotation(), start), 1.0f);
    EXPECT_TRUE(bob->GetComponent<FixedJoint>()->isFormed());
}

TEST_F(JointTest, HingeSwingsAboutItsAxisAtAFixedDistance) {
    Pendulum({1, 0, 0});
    auto* hinge = Link<HingeJoint>({-1, 0, 0});
    hinge->SetAxis({0, 0, 1});
    // Tracks the deepest point, since the bob may have swung up again by the last frame.
    float lowest = 0;
    for (int i = 0; i < 120; ++i) {
        Frames(1);
        EXPECT_NEAR(Distance(), 1.0f, 0.02f);
        EXPECT_NEAR(bob->transform().position().z, 0.0f, 0.01f) << "stays in the plane across the axis";
        lowest = std::min(lowest, bob->transform().position().y);
    }
    EXPECT_LT(lowest, -0.9f) << "swung down through the bottom";
}

TEST_F(JointTest, HingeLimitsStopTheSwing) {
    Pendulum({1, 0, 0});
    auto* hinge = Link<HingeJoint>({-1, 0, 0});
    hinge->SetAxis({0, 0, 1});
    hinge->SetUseLimits(true);
    // Passed high end first on purpose: the getter below shows that the pair is put in order.
    hinge->SetLimits(30, -30);
    EXPECT_EQ(hinge->minAngle(), -30.0f);
    Seconds(2);
    const Vector3 p = bob->transform().position();
    // Measured downwards from the x axis, hence the minus sign; 57.2958 is degrees per radian.
    // Hanging freely would give 90.
    const float angle = std::atan2(-p.y, p.x) * 57.2958f;
    EXPECT_NEAR(angle, 30.0f, 4.0f) << "hangs at the limit instead of straight down";
    EXPECT_NEAR(Distance(), 1.0f, 0.03f);
}

TEST_F(JointTest, CharacterJointHoldsAndLimitsTheSwing) {
    Pendulum({1, 0, 0});
    auto* joint = Link<CharacterJoint>({-1, 0, 0});
    joint->SetSwingLimits(20, 20);
    joint->SetTwistLimits(-10, 10);
    Seconds(2);
    const Vector3 p = bob->transform().position();
    EXPECT_NEAR(Distance(), 1.0f, 0.03f);
    // The swing is not bound to one plane here, so the horizontal reach combines x and z.
    const float angle = std::atan2(-p.y, std::hypot(p.x, p.z)) * 57.2958f;
    EXPECT_LT(angle, 26.0f) << "held near the cone's edge";
    EXPECT_GT(angle, 10.0f) << "but it did swing";
}

TEST_F(JointTest, AsymmetricLimitsHoldOnTheirOwnSide) {
    // Driven round each axis both ways; the angle stops at the limit on that side.
    struct Case {
        const char* what;
        bool character;
        // A unit axis whose sign gives the direction. It both drives the bob and measures the
        // angle reached.
        Vector3 spin;
        float expected;
    };
    const Case cases[] = {
        {"hinge, positive", false, {1, 0, 0}, 60},
        {"hinge, negative", false, {-1, 0, 0}, 0},
        {"twist, positive", true, {1, 0, 0}, 60},
        {"twist, negative", true, {-1, 0, 0}, 0},
        {"swing 1 (about the swing axis)", true, {0, 1, 0}, 10},
        {"swing 2 (about the third axis)", true, {0, 0, 1}, 45},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Pendulum({1, 0, 0});
        // Leaves the drive as the only thing turning the bob.
        bobBody->SetUseGravity(false);
        if (c.character) {
            auto* j = Link<CharacterJoint>({-1, 0, 0});
            j->SetTwistLimits(60, 0);
            j->SetSwingLimits(10, 45);
        } else {
            auto* j = Link<HingeJoint>({-1, 0, 0});
            j->SetUseLimits(true);
            j->SetLimits(0, 60);
        }
        for (int i = 0; i < 60; ++i) {
            // Set again before each step, because stopping at the limit takes the spin away and
            // the bob must be kept pressed against it.
            bobBody->SetAngularVelocity(c.spin * 200);
            Frames(1);
        }
        const Quaternion q = bob->transform().rotation();
        // A turn by angle a has vector part axis * sin(a/2) and w = cos(a/2), so twice the atan2
        // gives the signed angle about the spin axis. At 60 degrees these are 0.5 and 0.866.
        const float along = Vector3::Dot({q.x, q.y, q.z}, c.spin);
        EXPECT_NEAR(2 * std::atan2(along, q.w) * 57.2958f, c.expected, 4.0f);
        // Each pass builds its pair at the same place, so the old one has to go first.
        DestroyImmediate(bob);
        DestroyImmediate(anchor);
    }
}

TEST_F(JointTest, ANullConnectedBodyLinksToTheWorld) {
    bob = Box("Bob", {1, 0, 0}, {0.4f, 0.4f, 0.4f});
    bobBody = Body(bob, false, true);
    auto* hinge = bob->AddComponent<HingeJoint>();
    // With no connected body, the pivot is fixed at the world point where the anchor lies, here
    // the origin, so the bob's distance from the origin stays 1.
    hinge->SetAnchor({-1, 0, 0});
    hinge->SetAxis({0, 0, 1});
    Seconds(1);
    EXPECT_TRUE(hinge->isFormed());
    EXPECT_NEAR(bob->transform().position().Magnitude(), 1.0f, 0.02f);
}

TEST_F(JointTest, RestPoseSurvivesKinematicTogglesAndCollisionChanges) {
    // The rag-doll switch: bodies kinematic while animated, then dynamic again.
    Pendulum({1, 0, 0});
    auto* joint = Link<FixedJoint>({-1, 0, 0});
    // Gives the joint a frame to form, so that its rest pose is taken before the bob is moved.
    Frames(1);
    bobBody->SetIsKinematic(true);
    joint->SetEnableCollision(true);
    bob->transform().SetPosition({0, 3, 0}); // animated somewhere else
    Frames(5);
    EXPECT_NEAR(bob->transform().position().y, 3.0f, 1e-4f) << "kinematic: follows its Transform";
    bobBody->SetIsKinematic(false);
    joint->SetEnableCollision(false);
    Seconds(2);
    // The target is the pose in which the joint was first made, not (0, 3, 0), where the bob
    // became dynamic again.
    EXPECT_NEAR(bob->transform().position().x, 1.0f, 0.05f) << "pulled back to the rest pose";
    EXPECT_NEAR(bob->transform().position().y, 0.0f, 0.05f);
}

TEST_F(JointTest, LinkedBodiesCollideOnlyWhenAllowed) {
    for (bool allowed : {false, true}) {
        SCOPED_TRACE(allowed);
        Pendulum({0.3f, 0, 0}); // overlapping boxes
        auto* j = Link<HingeJoint>({-0.3f, 0, 0});
        j->SetAxis({0, 0, 1});
        j->SetEnableCollision(allowed);
        Frames(2);
        EXPECT_EQ(Recorder(bob).Count(false), allowed ? 1 : 0);
        DestroyImmediate(bob);
        DestroyImmediate(anchor);
    }
}

TEST_F(JointTest, DestroyingABodyUndoesTheLinkSafely) {
    Pendulum({1, 0, 0});
    auto* joint = Link<FixedJoint>({-1, 0, 0});
    Frames(1);
    ASSERT_TRUE(joint->isFormed());
    DestroyImmediate(anchor);
    // The joint sits on the bob, so it outlives the anchor but no longer links anything.
    EXPECT_FALSE(joint->isFormed());
    Seconds(0.5);
    EXPECT_LT(bob->transform().position().y, -0.5f) << "falls free";
    // Removes the bob while its joint has already lost the other end; the next frame must log no
    // error.
    DestroyImmediate(bob);
    Frames(1);
    EXPECT_TRUE(errors.empty());
}
