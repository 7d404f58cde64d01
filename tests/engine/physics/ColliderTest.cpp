/*
 * Checks that collider shapes follow size, centre, scale and the body above them, mostly by
 * casting a ray straight down and reading how far it gets. Setter changes are probed at once,
 * while scale changes and falls first go through Frames or Seconds. Objects come from
 * PhysicsFixture, whose recorders let trigger entries be counted.
 */
#include "engine/physics/Collider.h"
#include <gtest/gtest.h>
#include "engine/core/Layers.h"
#include "engine/core/World.h"
#include "engine/physics/Physics.h"
#include "tests/engine/physics/PhysicsFixture.h"

using namespace engine;

class ColliderTest : public PhysicsFixture {
protected:
    // A miss gives -1, which no real distance can equal, so a vanished shape fails the comparison.
    static float DistanceDown(Vector3 from) {
        auto hit = Physics::Raycast(from, {0, -1, 0}, 100, Layers::EVERYTHING);
        return hit ? hit->distance : -1.0f;
    }
};

TEST_F(ColliderTest, ShapeFollowsSizeCentreAndScale) {
    GameObject* g = Box("Block", {0, 0, 0}, {2, 2, 2});
    auto* box = g->GetComponent<BoxCollider>();
    // From a height of 10 the ray reads 10 minus the top of the box. The tops are 1, then 3 with
    // the scale, 3 + 3 = 6 with the scaled centre, and 3 + 6 = 9 with height 4, giving 9, 7, 4 and
    // 1.
    EXPECT_NEAR(DistanceDown({0, 10, 0}), 9.0f, 1e-3f);
    g->transform().SetLocalScale({1, 3, 1});
    Frames(1);
    EXPECT_NEAR(DistanceDown({0, 10, 0}), 7.0f, 1e-3f) << "scale applies to the shape";
    box->SetCenter({0, 1, 0});
    EXPECT_NEAR(DistanceDown({0, 10, 0}), 4.0f, 1e-3f) << "the centre is scaled too";
    box->SetSize({2, -4, 2});
    EXPECT_NEAR(DistanceDown({0, 10, 0}), 1.0f, 1e-3f) << "a negative size counts as its magnitude";
    GameObject* ball = Sphere("Ball", {5, 0, 0}, 0.5f);
    ball->transform().SetLocalScale({1, 4, 2});
    Frames(1);
    // The radius becomes 0.5 * 4 = 2, so the ray stops after 8.
    EXPECT_NEAR(DistanceDown({5, 10, 0}), 8.0f, 1e-3f) << "a sphere takes the largest scale";
}

TEST_F(ColliderTest, FlatOrZeroSizedShapesStayValid) {
    GameObject* g = Box("Sheet", {0, 0, 0}, {2, 0, 2});
    GameObject* dot = Sphere("Dot", {3, 0, 0}, 0);
    Frames(2);
    // A sheet of no height can still be hit, at its own level.
    EXPECT_NEAR(DistanceDown({0, 10, 0}), 10.0f, 1e-3f);
    (void)g;
    (void)dot;
    EXPECT_TRUE(errors.empty());
}

TEST_F(ColliderTest, ChildCollidersMoveWithTheBodyAbove) {
    Box("Floor", {0, -0.5f, 0}, {20, 1, 20});
    GameObject* root = GameObject::Create("Root");
    root->transform().SetPosition({0, 3, 0});
    for (float x : {-1.0f, 1.0f}) {
        GameObject* leg = GameObject::Create("Leg", root);
        leg->transform().SetLocalPosition({x, -1, 0});
        leg->AddComponent<BoxCollider>()->SetSize({0.5f, 1, 0.5f});
    }
    Rigidbody* rb = Body(root, false, true);
    // Keeps the pair of legs from tipping over. Their undersides are 1 + 0.5 below the root, hence
    // the resting height of 1.5.
    rb->SetConstraints(Rigidbody::FreezeRotation);
    Seconds(3);
    EXPECT_NEAR(root->transform().position().y, 1.5f, 0.05f) << "standing on both legs";
    for (const auto& leg : root->children()) EXPECT_EQ(leg->GetComponent<Collider>()->attachedRigidbody(), rb);
}

TEST_F(ColliderTest, LosingTheBodyLeavesStaticCollidersBehind) {
    GameObject* g = Box("Crate", {0, 0, 0}, {1, 1, 1});
    Rigidbody* rb = Body(g, false, true);
    auto* col = g->GetComponent<Collider>();
    Frames(1);
    EXPECT_EQ(col->attachedRigidbody(), rb);
    DestroyImmediate(rb);
    EXPECT_EQ(col->attachedRigidbody(), nullptr);
    // Read after the body is gone, because the crate had already fallen for a frame. Its top is at
    // y + 0.5, so the ray travels 9.5 - y.
    const float y = g->transform().position().y;
    Frames(30);
    EXPECT_EQ(g->transform().position().y, y);
    EXPECT_NEAR(DistanceDown({0, 10, 0}), 9.5f - y, 1e-3f);
}

TEST_F(ColliderTest, TurningIntoATriggerAtRunTime) {
    GameObject* floor = Box("Floor", {0, -0.5f, 0}, {10, 1, 10});
    GameObject* ball = Sphere("Ball", {0, 0.5f, 0}, 0.5f);
    Body(ball, false, true);
    Seconds(0.5);
    EXPECT_NEAR(ball->transform().position().y, 0.5f, 0.05f);
    floor->GetComponent<Collider>()->SetIsTrigger(true);
    Seconds(0.5);
    EXPECT_LT(ball->transform().position().y, 0.0f) << "falls through a trigger";
    // The ball already touched the floor when it became a trigger, and that still counts as one
    // entry.
    EXPECT_EQ(Recorder(floor).Count(true), 1);
}

TEST_F(ColliderTest, CopiesJoinPhysicsWithTheirSettings) {
    GameObject* templ = GameObject::CreateTemplate("Sensor");
    auto* box = templ->AddComponent<BoxCollider>();
    box->SetSize({1, 1, 1});
    box->SetIsTrigger(true);
    templ->AddComponent<ContactRecorder>();
    EXPECT_FALSE(box->isInWorld()) << "templates stay out of physics";
    GameObject* copy = Instantiate(*templ, Vector3(0, 0, 0), Quaternion::Identity());
    auto* copied = copy->GetComponent<BoxCollider>();
    EXPECT_TRUE(copied->isInWorld());
    EXPECT_TRUE(copied->isTrigger());
    GameObject* ball = Sphere("Ball", {0, 0, 0}, 0.25f);
    // The ball starts inside the sensor and has no gravity, so the overlap alone must be reported.
    Body(ball);
    Frames(1);
    EXPECT_EQ(Recorder(copy).Count(true), 1);
}
