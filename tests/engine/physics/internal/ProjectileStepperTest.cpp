/*
 * Runs small scenes frame by frame and checks how bodies on the projectile path move, bounce, get
 * pushed and answer rays. Where a simulated body can be the yardstick, a twin with one deciding
 * difference flies beside the projectile and both are compared each frame; elsewhere the expected
 * numbers follow from sizes and speeds. Several tests first assert through IsProjectile which path
 * a body takes, since one left in the simulation could pass them too.
 */
#include "engine/physics/internal/ProjectileStepper.h"
#include <gtest/gtest.h>
#include <cmath>
#include <btBulletDynamicsCommon.h>
#include "engine/core/Layers.h"
#include "engine/physics/FixedJoint.h"
#include "engine/physics/Physics.h"
#include "engine/physics/internal/BodyRecord.h"
#include "engine/physics/internal/PhysicsScene.h"
#include "tests/engine/physics/PhysicsFixture.h"

using namespace engine;

// Bodies that are fast, rotation-locked and solid are stepped outside the
// simulation; what they meet and how they move must not show it.
class ProjectileStepperTest : public PhysicsFixture {
protected:
    // Bounciness combines by maximum and friction by minimum, so between two of these materials
    // the bouncier and the slicker side decide. A floor of Material(0, 1) under a ball of
    // Material(0.5, 0.3) gives bounciness 0.5 and friction 0.3: the floor leaves the ball's values
    // in force.
    static PhysicMaterial Material(float bounciness, float friction) {
        PhysicMaterial m;
        m.bounciness = bounciness;
        m.bounceCombine = PhysicMaterial::Combine::Maximum;
        m.dynamicFriction = m.staticFriction = friction;
        m.frictionCombine = PhysicMaterial::Combine::Minimum;
        return m;
    }
    // A thin knife of the game's size, on its own layer, flying along +z.
    Rigidbody* Knife(Vector3 at, Vector3 velocity, unsigned locks = Rigidbody::FreezeRotation) {
        GameObject* g = Box("Knife", at, {0.3f, 0.1f, 0.8f});
        g->GetComponent<Collider>()->SetMaterial(Material(1, 0));
        Rigidbody* rb = Body(g);
        rb->SetConstraints(locks);
        rb->SetCollisionDetectionMode(Rigidbody::CollisionDetectionMode::Continuous);
        rb->SetVelocity(velocity);
        return rb;
    }
    // Flushes the scene before reading its records, so changes made since the last frame count
    // without running one. True needs both flags on the body's record; a body with no record gives
    // false.
    bool IsProjectile(const Rigidbody* rb) {
        Physics().scene().Flush();
        for (const auto& r : Physics().scene().bodies())
            if (r->rigidbody.Get() == rb) return r->projectile && r->inSimulation;
        return false;
    }
};

// Each refused row differs from the second row in a single property, so a failure names the
// condition at fault. An extra position lock does no harm, but locking rotation about x and z
// alone is not enough.
TEST_F(ProjectileStepperTest, OnlyFastLevelSolidBodiesAreSteppedAsProjectiles) {
    struct Case {
        const char* name;
        bool kinematic;
        bool continuous;
        unsigned locks;
        bool projectile;
    };
    const Case cases[] = {
        {"a thrown knife", false, true, Rigidbody::FreezeRotation | Rigidbody::FreezePositionY, true},
        {"locked rotation only", false, true, Rigidbody::FreezeRotation, true},
        {"free to turn about y", false, true, Rigidbody::FreezeRotationX | Rigidbody::FreezeRotationZ, false},
        {"discrete", false, false, Rigidbody::FreezeRotation, false},
        {"kinematic", true, true, Rigidbody::FreezeRotation, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Rigidbody* rb = Knife({0, 0, 0}, {0, 0, 30}, c.locks);
        rb->SetIsKinematic(c.kinematic);
        if (!c.continuous) rb->SetCollisionDetectionMode(Rigidbody::CollisionDetectionMode::Discrete);
        EXPECT_EQ(IsProjectile(rb), c.projectile);
        DestroyImmediate(&rb->gameObject());
    }
    // A trigger riding on it, or a joint holding it, keeps it in the simulation.
    Rigidbody* rb = Knife({0, 0, 0}, {0, 0, 30});
    ASSERT_TRUE(IsProjectile(rb));
    GameObject* sensor = GameObject::Create("Sensor", &rb->gameObject());
    sensor->AddComponent<SphereCollider>()->SetIsTrigger(true);
    // The choice is revised in both directions: the child trigger takes the body back into the
    // simulation, and removing it returns the body, with no frame run in between.
    EXPECT_FALSE(IsProjectile(rb));
    DestroyImmediate(sensor);
    EXPECT_TRUE(IsProjectile(rb));
    auto* joint = rb->gameObject().AddComponent<FixedJoint>();
    EXPECT_FALSE(IsProjectile(rb));
    DestroyImmediate(joint);
    EXPECT_TRUE(IsProjectile(rb));
}

TEST_F(ProjectileStepperTest, GravityDragAndLocksMoveItAsTheSimulationMovesABody) {
    // Two identical balls, one simulated (discrete), one a projectile.
    Rigidbody* bodies[2];
    for (int i = 0; i < 2; ++i) {
        GameObject* g = Sphere(i ? "Projectile" : "Simulated", {static_cast<float>(i) * 10, 5, 0}, 0.25f);
        Rigidbody* rb = Body(g, false, true);
        // Position z is locked although the velocity below has a z part of 4 and the later impulse
        // pushes along z, so the lock has both to hold back.
        rb->SetConstraints(Rigidbody::FreezeRotation | Rigidbody::FreezePositionZ);
        rb->SetDrag(0.7f);
        if (i) rb->SetCollisionDetectionMode(Rigidbody::CollisionDetectionMode::Continuous);
        rb->SetVelocity({3, 8, 4});
        bodies[i] = rb;
    }
    ASSERT_FALSE(IsProjectile(bodies[0]));
    ASSERT_TRUE(IsProjectile(bodies[1]));
    for (int frame = 0; frame < 90; ++frame) {
        if (frame == 30)
            for (Rigidbody* rb : bodies) rb->AddForce({0, 0, 50}, Rigidbody::ForceMode::Impulse);
        Frames(1);
        const Vector3 offset{10, 0, 0};
        ASSERT_LT((bodies[1]->transform().position() - offset - bodies[0]->transform().position()).Magnitude(), 1e-4f)
            << "frame " << frame;
        ASSERT_LT((bodies[1]->velocity() - bodies[0]->velocity()).Magnitude(), 1e-4f) << "frame " << frame;
    }
    EXPECT_EQ(bodies[1]->transform().position().z, 0.0f) << "the locked axis stays put";
    // The speed began at 8 upwards, so this shows that gravity acted and the two did not merely
    // agree on a flight without it.
    EXPECT_LT(bodies[1]->velocity().y, -1.0f) << "falling by now";
}

// No rotation is locked here, unlike in the ball test above, so turning and angular drag are
// compared as well.
TEST_F(ProjectileStepperTest, ABodyWithoutCollidersDriftsOutsideTheSimulationAsItWouldInside) {
    // Two like bodies without solids: a trigger riding on one keeps it in the simulation.
    Rigidbody* bodies[2];
    for (int i = 0; i < 2; ++i) {
        GameObject* g = GameObject::Create(i ? "Bare" : "Sensing");
        g->transform().SetPosition({static_cast<float>(i) * 10, 5, 0});
        if (!i) g->AddComponent<SphereCollider>()->SetIsTrigger(true);
        Rigidbody* rb = Body(g, false, true);
        rb->SetDrag(0.4f);
        rb->SetAngularDrag(0.2f);
        rb->SetVelocity({3, 8, 4});
        rb->SetAngularVelocity({90, 200, -40});
        bodies[i] = rb;
    }
    Physics().scene().Flush();
    // Taken before the frames run and checked after them; with the count at the end it shows the
    // bare body absent both at the start and once kinematic.
    const std::size_t held = static_cast<std::size_t>(Physics().scene().dynamics().getNumCollisionObjects());
    for (int frame = 0; frame < 90; ++frame) {
        if (frame == 30)
            for (Rigidbody* rb : bodies) rb->AddForce({0, 0, 50}, Rigidbody::ForceMode::Impulse);
        Frames(1);
        const Vector3 offset{10, 0, 0};
        const Transform &sensing = bodies[0]->transform(), &bare = bodies[1]->transform();
        ASSERT_LT((bare.position() - offset - sensing.position()).Magnitude(), 1e-4f) << "frame " << frame;
        ASSERT_LT(Quaternion::Angle(bare.rotation(), sensing.rotation()), 0.1f) << "frame " << frame;
        ASSERT_LT((bodies[1]->velocity() - bodies[0]->velocity()).Magnitude(), 1e-4f) << "frame " << frame;
    }
    EXPECT_LT(bodies[1]->velocity().y, -1.0f) << "falling by now";
    EXPECT_GT(Quaternion::Angle(bodies[1]->transform().rotation(), Quaternion::Identity()), 1.0f) << "turning";
    // The bare one never took a place in the simulation's world, and kinematic it follows its Transform.
    EXPECT_EQ(held, 2u) << "the sensing body and its trigger";
    bodies[1]->SetIsKinematic(true);
    bodies[1]->MovePosition({-4, 2, 1});
    Frames(1);
    EXPECT_EQ(bodies[1]->transform().position(), (Vector3{-4, 2, 1}));
    EXPECT_EQ(Physics().scene().dynamics().getNumCollisionObjects(), 2);
}

// The ball starts with its lowest point 1 above the floor and falls at 6 per second, so it lands
// after about 10 of the 30 frames and the rest show the rebound.
TEST_F(ProjectileStepperTest, BouncesByTheCombinedBouncinessAndFrictionTakesFromItsSlide) {
    struct Case {
        float bounciness, friction;
        float upRatio; // rebound speed over fall speed
        bool slows; // sliding speed lost on the bounce
    };
    for (Case c : {Case{1, 0, 1, false}, Case{0.5f, 0, 0.5f, false}, Case{0, 0, 0, false}, Case{1, 0.3f, 1, true}}) {
        SCOPED_TRACE(c.bounciness + 10 * c.friction);
        GameObject* floor = Box("Floor", {0, -0.5f, 0}, {40, 1, 40});
        floor->GetComponent<Collider>()->SetMaterial(Material(0, 1));
        GameObject* ball = Sphere("Ball", {0, 1.5f, 0}, 0.5f);
        ball->GetComponent<Collider>()->SetMaterial(Material(c.bounciness, c.friction));
        Rigidbody* rb = Body(ball);
        rb->SetConstraints(Rigidbody::FreezeRotation);
        rb->SetCollisionDetectionMode(Rigidbody::CollisionDetectionMode::Continuous);
        rb->SetVelocity({4, -6, 0});
        ASSERT_TRUE(IsProjectile(rb));
        // Starts below any speed the ball has, so the highest vertical speed seen replaces it. For
        // bounciness 0.5 that is about 3 after landing, and 3 / 6 = 0.5; for 0 the ball stays down
        // and the maximum is about 0.
        float up = -100;
        for (int i = 0; i < 30; ++i) {
            Frames(1);
            up = std::max(up, rb->velocity().y);
        }
        EXPECT_NEAR(up / 6.0f, c.upRatio, 0.05f);
        EXPECT_EQ(Recorder(ball).Count(false), 1);
        EXPECT_GT(ball->transform().position().y, 0.45f) << "never through the floor";
        if (c.slows)
            EXPECT_LT(rb->velocity().x, 3.9f);
        else
            EXPECT_NEAR(rb->velocity().x, 4.0f, 1e-3f);
        DestroyImmediate(ball);
        DestroyImmediate(floor);
    }
}

TEST_F(ProjectileStepperTest, BouncesLowerAndLowerThenRestsOnTheFloorWithOneContactEach) {
    // Dropped with half a bounce: each landing is one contact, the tiny
    // hops at the end stay one contact, and it settles on the floor, not
    // in it nor hovering over it.
    Box("Floor", {0, -0.5f, 0}, {40, 1, 40});
    GameObject* g = Box("Knife", {0, 2, 0}, {0.3f, 0.1f, 0.8f});
    // Half the speed means a quarter of the height: after falling 1.95 the knife rises by about
    // 0.49, then 0.12, then 0.03, so the hops die out well within the four seconds.
    g->GetComponent<Collider>()->SetMaterial(Material(0.5f, 0));
    Rigidbody* rb = Body(g, false, true);
    rb->SetConstraints(Rigidbody::FreezeRotation);
    rb->SetCollisionDetectionMode(Rigidbody::CollisionDetectionMode::Continuous);
    rb->SetVelocity({2, 0, 1});
    ASSERT_TRUE(IsProjectile(rb));
    Seconds(4);
    const auto& entries = Recorder(g).entries;
    ASSERT_GE(entries.size(), 3u);
    EXPECT_LE(entries.size(), 10u) << "hops too small to leave the floor are not new contacts";
    // Neighbouring entries must be at least two frames apart: a new contact in the very next frame
    // would mean that one landing was counted twice.
    for (std::size_t i = 1; i < entries.size(); ++i) EXPECT_GT(entries[i].frame, entries[i - 1].frame + 1);
    // The floor's top is at y = 0 and the knife is 0.1 high, so its centre rests at 0.05.
    EXPECT_NEAR(g->transform().position().y, 0.05f, 1e-4f);
    EXPECT_NEAR(rb->velocity().y, 0.0f, 1e-3f);
}

TEST_F(ProjectileStepperTest, AWallMovingIntoItPushesItAhead) {
    // A knife at rest, a wall coming at 3 or 12 units per second: the wall
    // knocks it ahead at least at its own speed (with bounce, twice that),
    // and never passes it.
    for (float speed : {3.0f, 12.0f})
        for (float bounce : {0.0f, 1.0f}) {
            SCOPED_TRACE(speed + bounce);
            // The wall's near face starts at 2.75 and the knife's tip at 0.4. That gap of 2.35
            // takes about 47 frames at speed 3 and 12 at speed 12, so 80 frames are enough for
            // both.
            GameObject* wall = Box("Wall", {0, 0, 3}, {6, 4, 0.5f});
            Rigidbody* mover = Body(wall, true);
            Rigidbody* knife = Knife({0, 0, 0}, {0, 0, 0});
            knife->gameObject().GetComponent<Collider>()->SetMaterial(Material(bounce, 0));
            ASSERT_TRUE(IsProjectile(knife));
            for (int i = 0; i < 80; ++i) {
                mover->MovePosition(wall->transform().position() + Vector3{0, 0, -speed / 60});
                Frames(1);
                // Compares the knife's tip with the wall's near face: 0.4 is half the knife's
                // length, 0.25 half the wall's thickness, 0.05 the overlap allowed.
                ASSERT_LT(knife->transform().position().z + 0.4f, wall->transform().position().z - 0.25f + 0.05f)
                    << "frame " << i;
            }
            // The knife flies towards -z, so less means faster: at speed 3 it must end below -2.99
            // without bounce and below -5.99 with it.
            EXPECT_LT(knife->velocity().z, -speed * (1 + bounce) + 0.01f);
            DestroyImmediate(&knife->gameObject());
            DestroyImmediate(wall);
        }
}

TEST_F(ProjectileStepperTest, SlidingAlongAWallItTouchesItOnce) {
    // A knife pressed against a wall, moving along it: one contact, not one a step.
    GameObject* wall = Box("Wall", {0, 0, 0}, {0.5f, 4, 40});
    wall->GetComponent<Collider>()->SetMaterial(Material(0, 0));
    // Half the wall (0.25) plus half the knife (0.15) puts the flank exactly on the face at x =
    // 0.4, and the sideways speed of -0.3 keeps pressing it in.
    Rigidbody* knife = Knife({0.4f, 0, -15}, {-0.3f, 0, 20});
    knife->gameObject().GetComponent<Collider>()->SetMaterial(Material(0, 0));
    Seconds(1);
    EXPECT_EQ(Recorder(wall).Count(false), 1);
    EXPECT_GT(knife->transform().position().z, 3.0f) << "it slid on";
    EXPECT_GT(knife->transform().position().x, 0.39f) << "never through the wall";
}

TEST_F(ProjectileStepperTest, RaysSeeItAsTheySeeAnyColliderOnItsLayer) {
    const int knives = Layers::Register("Knives");
    Rigidbody* knife = Knife({0, 0, 0}, {0, 0, 30});
    knife->gameObject().layer = knives;
    // The same box, standing still and simulated, a little to the side.
    GameObject* still = Box("Still", {5, 0, 0.5f}, {0.3f, 0.1f, 0.8f});
    still->layer = knives;
    Frames(1);
    ASSERT_TRUE(IsProjectile(knife));
    const Vector3 at = knife->transform().position();
    for (const Vector3 from : {Vector3{0, 5, 0.1f}, Vector3{-3, 0.02f, 0.2f}, Vector3{0.05f, 0.01f, -6}}) {
        SCOPED_TRACE(from.x + from.y + from.z);
        const Vector3 dir = (at + Vector3{0, 0, 0.1f} - from).Normalized();
        auto hit = Physics::Raycast(from, dir, 20, Layers::MaskOf(knives));
        // Shifts the ray by the offset from the knife to the still box, so both rays stand in the
        // same relation to their box and must give equal distances and normals.
        auto same = Physics::Raycast(from + Vector3{5, 0, 0.5f} - at, dir, 20, Layers::MaskOf(knives));
        ASSERT_TRUE(hit && same);
        EXPECT_EQ(hit->collider.Get(), knife->gameObject().GetComponent<Collider>());
        EXPECT_EQ(hit->rigidbody.Get(), knife);
        EXPECT_NEAR(hit->distance, same->distance, 1e-3f);
        EXPECT_LT((hit->normal - same->normal).Magnitude(), 1e-3f);
        EXPECT_FALSE(Physics::Raycast(from, dir, 20, Layers::MaskOf(Layers::DEFAULT)));
    }
}

// The two close at 20 units per second and cross well within the second; undisturbed, the ball
// goes from z = 4 to -6.
TEST_F(ProjectileStepperTest, OtherDynamicBodiesAndProjectilesPassThroughIt) {
    Knife({0, 0, 0}, {0, 0, 10});
    GameObject* ball = Sphere("Ball", {0, 0, 4}, 0.3f);
    Body(ball)->SetVelocity({0, 0, -10});
    Seconds(1);
    EXPECT_EQ(Recorder(ball).Count(false), 0);
    EXPECT_LT(ball->transform().position().z, -4.0f);
}
