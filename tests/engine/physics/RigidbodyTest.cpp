/*
 * Checks what a Rigidbody does over whole steps: gravity, drag, axis locks, velocities, kinematic
 * moves and the exchange of poses with its Transform. A dynamic body writes its pose to the
 * Transform after a step, while a kinematic one takes its pose from the Transform, and a Transform
 * set by hand teleports a dynamic body at the next step. The fixture steps at 1/60 second, so the
 * expected values follow from counting steps. Settings made while the body is outside the world
 * must still hold once it enters.
 */
#include "engine/physics/Rigidbody.h"
#include <gtest/gtest.h>
#include <cmath>
#include "engine/core/World.h"
#include "engine/physics/Physics.h"
#include "tests/engine/physics/PhysicsFixture.h"

using namespace engine;

class RigidbodyTest : public PhysicsFixture {};

TEST_F(RigidbodyTest, GravityPullsDynamicBodiesOnly) {
    GameObject* falling = Sphere("Falling", {0, 0, 0}, 0.5f);
    GameObject* floating = Sphere("Floating", {5, 0, 0}, 0.5f);
    GameObject* held = Sphere("Held", {10, 0, 0}, 0.5f);
    Body(falling, false, true);
    Body(floating, false, false);
    Body(held, true, true);
    Seconds(1);
    // Semi-implicit steps: y = -g dt^2 n (n + 1) / 2 after n steps.
    EXPECT_NEAR(falling->transform().position().y, -9.81f / 3600.0f * 60 * 61 / 2, 0.01f);
    // Sixty steps each add 9.81 / 60 to the speed, which gives 9.81; the height above comes to
    // 9.81 / 3600 * 1830, about 4.99 units of fall.
    EXPECT_NEAR(falling->GetComponent<Rigidbody>()->velocity().y, -9.81f, 0.01f);
    EXPECT_EQ(floating->transform().position(), Vector3(5, 0, 0));
    EXPECT_EQ(held->transform().position(), Vector3(10, 0, 0));
    EXPECT_EQ(Physics::gravity(), Vector3(0, -9.81f, 0));
    Physics::SetGravity({0, 9.81f, 0});
    // The ball still falls at 9.81, which would hide the turned gravity. From rest it rises about
    // 1.27 in half a second, enough for the check of 1.
    falling->GetComponent<Rigidbody>()->SetVelocity({});
    const float y = falling->transform().position().y;
    Seconds(0.5);
    EXPECT_GT(falling->transform().position().y, y + 1.0f);
}

TEST_F(RigidbodyTest, KinematicBodiesFollowTheirTransformAndPushDynamicOnes) {
    GameObject* pusher = Box("Pusher", {-2, 0, 0}, {1, 1, 1});
    Rigidbody* k = Body(pusher, true);
    GameObject* crate = Box("Crate", {0, 0, 0}, {1, 1, 1});
    Body(crate);
    for (int i = 0; i < 60; ++i) {
        // Sixty moves of 0.05 take the pusher from -2 to 1. Its front face ends at 1.5, so a crate
        // of half size 0.5 must have its centre near 2.
        pusher->transform().Translate({0.05f, 0, 0}, Space::World);
        Frames(1);
    }
    EXPECT_NEAR(k->position().x, 1.0f, 1e-4f) << "the body is where its Transform is";
    EXPECT_NEAR(pusher->transform().position().x, 1.0f, 1e-4f);
    EXPECT_GT(crate->transform().position().x, 1.9f) << "pushed ahead of the kinematic box";
    // The contact lasts for many steps while the crate is pushed, yet it counts as a single enter.
    EXPECT_EQ(Recorder(crate).Count(false), 1);
}

TEST_F(RigidbodyTest, MoveOfAKinematicBodyLandsAtTheNextStep) {
    GameObject* g = Box("K", {0, 0, 0}, {1, 1, 1});
    Rigidbody* rb = Body(g, true);
    Frames(1);
    // The target is kept until the step, so code that reads the Transform in the same frame still
    // sees the old pose.
    rb->MovePosition({3, 0, 0});
    rb->MoveRotation(Quaternion::Euler(0, 90, 0));
    EXPECT_EQ(g->transform().position(), Vector3(0, 0, 0)) << "not before the step";
    Frames(1);
    EXPECT_EQ(g->transform().position(), Vector3(3, 0, 0));
    EXPECT_NEAR(Quaternion::Angle(g->transform().rotation(), Quaternion::Euler(0, 90, 0)), 0.0f, 0.01f);
    EXPECT_NEAR(rb->position().x, 3.0f, 1e-5f);
}

TEST_F(RigidbodyTest, DynamicBodiesWriteBackAndTeleportWhenTheirTransformIsSet) {
    GameObject* g = Sphere("Ball", {0, 0, 0}, 0.5f);
    Rigidbody* rb = Body(g);
    rb->SetVelocity({6, 0, 0});
    Seconds(1);
    EXPECT_NEAR(g->transform().position().x, 6.0f, 1e-3f);
    // The body holds a pose of its own at x = 6. The step must notice the changed Transform and
    // take it over, or the write-back would undo the move. One step at 6 units per second then
    // adds 0.1.
    g->transform().SetPosition({0, 5, 0});
    Frames(1);
    EXPECT_NEAR(g->transform().position().x, 0.1f, 1e-3f) << "moved from the new place, velocity kept";
    EXPECT_NEAR(g->transform().position().y, 5.0f, 1e-4f);
    EXPECT_NEAR(rb->velocity().x, 6.0f, 1e-3f);
}

TEST_F(RigidbodyTest, TurningDynamicAndSettingVelocityTogetherThrows) {
    // The throw: a kinematic body is made dynamic and given a velocity in one call.
    GameObject* g = Box("Knife", {0, 0, 0}, {0.1f, 0.05f, 0.6f});
    Rigidbody* rb = Body(g, true);
    Frames(2);
    // No frame runs between the two calls, so the switch must take effect at once or the velocity
    // would be lost. One step at 30 units per second gives the 0.5 checked below.
    rb->SetIsKinematic(false);
    rb->SetVelocity({0, 0, 30});
    EXPECT_EQ(rb->velocity(), Vector3(0, 0, 30));
    Frames(1);
    EXPECT_NEAR(g->transform().position().z, 0.5f, 1e-4f);
    rb->SetIsKinematic(true);
    Frames(1);
    EXPECT_NEAR(g->transform().position().z, 0.5f, 1e-4f) << "kinematic again: stays with its Transform";
}

TEST_F(RigidbodyTest, VelocityGivenBeforeTheBodyIsInTheWorldApplies) {
    GameObject* g = Sphere("Ball", {0, 0, 0}, 0.5f);
    // Deactivated before the body is added, so the velocities are set while there is no simulated
    // body to receive them; they must be kept and applied on entry.
    g->SetActive(false);
    Rigidbody* rb = Body(g);
    rb->SetVelocity({0, 0, 6});
    rb->SetAngularVelocity({0, 90, 0});
    EXPECT_FALSE(rb->isInWorld());
    g->SetActive(true);
    Seconds(1);
    EXPECT_NEAR(g->transform().position().z, 6.0f, 1e-3f);
}

TEST_F(RigidbodyTest, AngularVelocityIsInDegreesPerSecond) {
    GameObject* g = Box("Spinner", {0, 0, 0}, {1, 1, 1});
    Rigidbody* rb = Body(g);
    // Drag on the spin would leave the box short of the 45 degrees that 90 per second gives in
    // half a second.
    rb->SetAngularDrag(0);
    rb->SetAngularVelocity({0, 90, 0});
    EXPECT_NEAR(rb->angularVelocity().y, 90.0f, 1e-3f);
    Seconds(0.5);
    EXPECT_NEAR(Quaternion::Angle(g->transform().rotation(), Quaternion::Euler(0, 45, 0)), 0.0f, 0.5f);
    EXPECT_NEAR(rb->angularVelocity().y, 90.0f, 1e-2f);
}

TEST_F(RigidbodyTest, DragSlowsByOneOverOnePlusDragTimesStep) {
    GameObject* g = Sphere("Ball", {0, 0, 0}, 0.5f);
    Rigidbody* rb = Body(g);
    rb->SetDrag(2);
    rb->SetVelocity({10, 0, 0});
    Frames(30);
    // Each step divides the speed by 1 + 2 / 60, which leaves about 3.74 after 30 steps. A smooth
    // exponential would give 3.68, and the tolerance of 0.02 is tight enough to tell them apart.
    EXPECT_NEAR(rb->velocity().x, 10.0f * std::pow(1.0f / (1.0f + 2.0f / 60.0f), 30.0f), 0.02f);
}

TEST_F(RigidbodyTest, AxisLocksHoldInWorldAxes) {
    GameObject* floor = Box("Floor", {0, -0.5f, 0}, {20, 1, 20});
    (void)floor;
    GameObject* g = Box("Crate", {0, 2, 0}, {1, 1, 1});
    Rigidbody* rb = Body(g, false, true);
    Frames(1);
    // The spin is given before the lock, so freezing must also stop a rotation that is already
    // under way.
    rb->SetAngularVelocity({0, 0, 200});
    rb->SetConstraints(Rigidbody::FreezePositionY | Rigidbody::FreezeRotation);
    // Undoes the pose change of the first frame, in which the crate was free to fall, so that the
    // checks below start from exact values.
    g->transform().SetPosition({0, 2, 0});
    g->transform().SetRotation(Quaternion::Identity());
    rb->SetVelocity({1, -3, 0});
    Seconds(1);
    EXPECT_NEAR(g->transform().position().y, 2.0f, 1e-4f) << "no fall";
    EXPECT_NEAR(g->transform().position().x, 1.0f, 1e-2f) << "x stays free";
    EXPECT_NEAR(Quaternion::Angle(g->transform().rotation(), Quaternion::Identity()), 0.0f, 1e-3f);
    EXPECT_EQ(rb->constraints(), Rigidbody::FreezePositionY | Rigidbody::FreezeRotation);
}

TEST_F(RigidbodyTest, BadSettingsAreRefusedOrClamped) {
    GameObject* g = Sphere("Ball", {0, 0, 0}, 0.5f);
    Rigidbody* rb = Body(g);
    rb->SetMass(-3);
    EXPECT_FLOAT_EQ(rb->mass(), 1e-7f);
    rb->SetMass(NAN);
    EXPECT_FLOAT_EQ(rb->mass(), 1e-7f);
    rb->SetDrag(-1);
    EXPECT_EQ(rb->drag(), 0.0f);
    rb->SetVelocity({1, 0, 0});
    // A value that is not finite is refused as a whole and the last good velocity stays; a
    // negative drag, by contrast, is clamped to 0.
    rb->SetVelocity({NAN, 0, 0});
    EXPECT_EQ(rb->velocity(), Vector3(1, 0, 0));
    rb->MovePosition({INFINITY, 0, 0});
    Frames(1);
    EXPECT_TRUE(std::isfinite(g->transform().position().x));
}

TEST_F(RigidbodyTest, ACopyIsIndependentWithTheSameSettingsAndVelocity) {
    GameObject* g = Sphere("Ball", {0, 0, 0}, 0.5f);
    Rigidbody* rb = Body(g);
    rb->SetVelocity({0, 0, 6});
    rb->SetDrag(0.5f);
    // One step of drag brings the speed from 6 to about 5.95, so the comparison below shows that
    // the copy takes the current velocity and not the one first set.
    Frames(1);
    GameObject* copy = Instantiate(*g, Vector3(10, 0, 0), Quaternion::Identity());
    Rigidbody* crb = copy->GetComponent<Rigidbody>();
    EXPECT_TRUE(crb->isInWorld());
    EXPECT_FLOAT_EQ(crb->drag(), 0.5f);
    EXPECT_NEAR(crb->velocity().z, rb->velocity().z, 1e-5f);
    crb->SetVelocity({0, 6, 0});
    Frames(10);
    EXPECT_NEAR(copy->transform().position().x, 10.0f, 1e-4f);
    EXPECT_GT(copy->transform().position().y, 0.5f);
    EXPECT_NEAR(g->transform().position().y, 0.0f, 1e-4f);
}

TEST_F(RigidbodyTest, BodiesUnderAMovingParentWriteBackParentsFirst) {
    GameObject* parent = Sphere("Parent", {0, 0, 0}, 0.25f);
    Rigidbody* p = Body(parent);
    GameObject* child = GameObject::Create("Child", parent);
    child->transform().SetLocalPosition({2, 0, 0});
    child->AddComponent<SphereCollider>()->SetRadius(0.25f);
    Rigidbody* c = Body(child);
    p->SetVelocity({0, 6, 0});
    // Each body moves freely in world space, so after a second the child's local position has to
    // be (2, -6, 6) to keep it at (2, 0, 6). If the child were written first, the parent's move
    // would then carry it up by 0.1 in each step.
    c->SetVelocity({0, 0, 6});
    Seconds(1);
    EXPECT_NEAR(parent->transform().position().y, 6.0f, 1e-3f);
    const Vector3 cp = child->transform().position();
    EXPECT_NEAR(cp.x, 2.0f, 1e-3f);
    EXPECT_NEAR(cp.y, 0.0f, 1e-3f) << "a child body moves on its own, not with its parent";
    EXPECT_NEAR(cp.z, 6.0f, 1e-3f);
}
