/*
 * Checks raycasting through the static Physics calls against three parallel walls that stand
 * across the +z axis. The set-up puts the two farther walls on a layer of their own, so a test can
 * vary the mask, length, trigger query or wall poses and tell from the hit object's name what the
 * ray met. Rays read the physics state rather than the Transforms, so a test that moves a wall
 * needs a frame or a sync before the answer changes.
 */
#include "engine/physics/Physics.h"
#include <gtest/gtest.h>
#include <cmath>
#include <limits>
#include "engine/core/Layers.h"
#include "engine/core/World.h"
#include "tests/engine/physics/PhysicsFixture.h"

using namespace engine;

class PhysicsTest : public PhysicsFixture {
protected:
    void SetUp() override {
        PhysicsFixture::SetUp();
        obstacle = Layers::Register("Obstacle");
        // Three walls along +z: Default at 2, Obstacle at 5, Obstacle at 8.
        near = Box("Near", {0, 0, 2}, {4, 4, 0.2f});
        mid = Box("Mid", {0, 0, 5}, {4, 4, 0.2f});
        mid->layer = obstacle;
        far = Box("Far", {0, 0, 8}, {4, 4, 0.2f});
        far->layer = obstacle;
    }
    // Turns a miss into the word "nothing", so hits and misses compare as plain strings and a
    // failed check prints what was struck instead.
    static std::string NameOf(const std::optional<RaycastHit>& hit) {
        return hit ? hit->collider->gameObject().name : "nothing";
    }
    int obstacle = -1;
    GameObject *near = nullptr, *mid = nullptr, *far = nullptr;
};

TEST_F(PhysicsTest, RaycastHitsTheNearestColliderOnTheMaskedLayers) {
    struct Case {
        const char* what;
        std::uint32_t mask;
        float distance;
        const char* expected;
    };
    // The walls are 0.2 thick, so Mid, centred at 5, has its front face at 4.9: a ray of 4.8 stops
    // short and one of 4.95 reaches it.
    const Case cases[] = {
        {"default layers", Physics::DEFAULT_RAYCAST_LAYERS, 100, "Near"},
        {"obstacles only", Layers::GetMask("Obstacle"), 100, "Mid"},
        {"default only", Layers::GetMask("Default"), 100, "Near"},
        {"an empty layer", Layers::GetMask("Water"), 100, "nothing"},
        {"nothing", Layers::NOTHING, 100, "nothing"},
        {"obstacles, too short", Layers::GetMask("Obstacle"), 4.8f, "nothing"},
        {"obstacles, just long enough", Layers::GetMask("Obstacle"), 4.95f, "Mid"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(NameOf(Physics::Raycast({0, 0, 0}, {0, 0, 1}, c.distance, c.mask)), c.expected);
    }
}

TEST_F(PhysicsTest, RaycastHitDescribesThePointNormalAndDistance) {
    Rigidbody* rb = Body(far, true);
    // The direction has length 2, yet the distance must come out in world units: 4.9 to Mid's
    // front face, not 2.45 direction lengths. Mid has no body, so the hit's rigidbody is null
    // although Far behind it has one.
    auto hit = Physics::Raycast({1, 0.5f, 0}, {0, 0, 2}, 100, Layers::MaskOf(obstacle));
    ASSERT_TRUE(hit);
    EXPECT_NEAR(hit->distance, 4.9f, 1e-3f);
    EXPECT_NEAR(hit->point.x, 1.0f, 1e-4f);
    EXPECT_NEAR(hit->point.y, 0.5f, 1e-4f);
    EXPECT_NEAR(hit->point.z, 4.9f, 1e-3f);
    EXPECT_NEAR(hit->normal.z, -1.0f, 1e-4f);
    EXPECT_EQ(hit->rigidbody.Get(), nullptr);
    // Along a slant, off the rotated far wall (a kinematic body).
    DestroyImmediate(mid);
    far->transform().SetRotation(Quaternion::Euler(0, 45, 0));
    // The step carries the new rotation into physics. A yaw of 45 degrees turns the front normal
    // (0, 0, -1) into about (-0.707, 0, -0.707).
    Frames(1);
    hit = Physics::Raycast({0, 0, 0}, {0, 0, 1}, 100, Layers::MaskOf(obstacle));
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->rigidbody.Get(), rb);
    EXPECT_NEAR(hit->normal.x, -std::sqrt(0.5f), 1e-3f);
    EXPECT_NEAR(hit->normal.z, -std::sqrt(0.5f), 1e-3f);
}

TEST_F(PhysicsTest, LayerMatrixDoesNotHideCollidersFromRays) {
    // The collider's side of the filter admits every ray; only the ray's mask chooses.
    for (int other = 0; other < Layers::COUNT; ++other) Physics().IgnoreLayerCollision(obstacle, other);
    EXPECT_EQ(NameOf(Physics::Raycast({0, 0, 0}, {0, 0, 1}, 100, Layers::MaskOf(obstacle))), "Mid");
    EXPECT_EQ(NameOf(Physics::Raycast({0, 0, 0}, {0, 0, 1}, 100, ~Layers::MaskOf(obstacle) & ~Layers::MaskOf(0))),
              "nothing");
}

TEST_F(PhysicsTest, TriggersAndIgnoreRaycastAreSkippedUnlessAsked) {
    GameObject* sensor = Box("Sensor", {0, 0, 1}, {4, 4, 0.2f}, true);
    GameObject* hidden = Box("Hidden", {0, 0, 0.5f}, {4, 4, 0.2f});
    hidden->layer = Layers::IGNORE_RAYCAST;
    // Front faces lie at 0.4 for Hidden, 0.9 for Sensor and 1.9 for Near. The nearest one that
    // passes the filters wins, so each later call lifts one filter and gets a nearer name.
    EXPECT_EQ(NameOf(Physics::Raycast({0, 0, 0}, {0, 0, 1})), "Near");
    EXPECT_EQ(NameOf(Physics::Raycast({0, 0, 0}, {0, 0, 1}, 100, Physics::DEFAULT_RAYCAST_LAYERS,
                                      Physics::TriggerQuery::Collide)),
              "Sensor");
    EXPECT_EQ(NameOf(Physics::Raycast({0, 0, 0}, {0, 0, 1}, 100, Layers::EVERYTHING)), "Hidden");
    (void)sensor;
}

TEST_F(PhysicsTest, BadRaysHitNothing) {
    const float inf = std::numeric_limits<float>::infinity();
    EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, 0}));
    EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, NAN}));
    EXPECT_FALSE(Physics::Raycast({NAN, 0, 0}, {0, 0, 1}));
    EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, -1));
    EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, NAN));
    EXPECT_EQ(NameOf(Physics::Raycast({0, 0, 0}, {0, 0, 1}, inf)), "Near") << "an endless ray is capped, not refused";
    EXPECT_EQ(NameOf(Physics::Raycast({0, 0, 0}, {0, 0, 1e-6f})), "Near") << "any non-zero direction is normalised";
}

TEST_F(PhysicsTest, RaysSeeCollidersAsOfTheLastStepOrASync) {
    Frames(1);
    near->transform().SetPosition({10, 0, 2});
    EXPECT_EQ(NameOf(Physics::Raycast({0, 0, 0}, {0, 0, 1})), "Near") << "not moved in physics yet";
    // Pushes the moved Transform into physics without running a step, which opens the way to Mid.
    Physics::SyncTransforms();
    EXPECT_EQ(NameOf(Physics::Raycast({0, 0, 0}, {0, 0, 1})), "Mid");
    near->transform().SetPosition({0, 0, 2});
    Frames(1);
    EXPECT_EQ(NameOf(Physics::Raycast({0, 0, 0}, {0, 0, 1})), "Near");
}

TEST_F(PhysicsTest, NoPhysicsNoHitsAndNoPhysicsMade) {
    world.reset();
    world = std::make_unique<World>();
    world->CreateScene("Empty");
    EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, 1}));
    // Find does not create the physics, so it can prove that the query above did not do so as a
    // side effect.
    EXPECT_EQ(PhysicsWorld::Find(*world), nullptr);
}
