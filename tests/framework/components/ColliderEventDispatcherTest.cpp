/*
 * Checks that contacts on a box are passed on to the callbacks set on its dispatcher. Build places
 * a box, as a trigger or a solid, and sends a ball into it, and the tests run enough frames for
 * the two to meet. Triggers and solid contacts go to separate callbacks, so the first two tests
 * also count calls to the one that should stay silent.
 */
#include "framework/components/ColliderEventDispatcher.h"

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "support/WorldFixture.h"

namespace {

using engine::GameObject;
using engine::Vector3;
using Frameworks::Components::Utils::ColliderEventDispatcher;

// A box with a dispatcher at (x, 0, 0) and a ball without gravity flying
// into it along +z from 3 units away.
class ColliderEventDispatcherTest : public WorldFixture {
protected:
    // Returns the ball.
    GameObject* Build(bool trigger, float x = 0) {
        engine::PhysicsWorld::For(*world);
        GameObject* box = GameObject::Create("Box");
        box->transform().SetPosition({x, 0, 0});
        box->AddComponent<engine::BoxCollider>()->SetIsTrigger(trigger);
        // Every call to Build overwrites this pointer, so after two calls it refers to the later
        // box.
        dispatcher = box->AddComponent<ColliderEventDispatcher>();

        GameObject* ball = GameObject::Create("Ball");
        ball->transform().SetPosition({x, 0, -3});
        ball->AddComponent<engine::SphereCollider>()->SetRadius(0.25f);
        auto* body = ball->AddComponent<engine::Rigidbody>();
        body->SetUseGravity(false);
        // At 6 units per second the ball would cover the 3 units to the box's centre in half a
        // second.
        body->SetVelocity({0, 0, 6});
        return ball;
    }

    ColliderEventDispatcher* dispatcher = nullptr;
};

TEST_F(ColliderEventDispatcherTest, ForwardsEachTriggerEnterOnceWithTheEnteringCollider) {
    Build(true);
    std::vector<std::string> entered;
    int collisions = 0;
    // The callbacks capture local variables by reference, so those must outlive the frames in
    // which contacts are reported.
    dispatcher->triggerEnteredCallback = [&](engine::Collider& other) { entered.push_back(other.gameObject().name); };
    dispatcher->collisionCallback = [&](const engine::Collision&) { ++collisions; };

    // The ball passes through the trigger: one enter, however long it overlaps.
    Frames(60);

    // Comparing the whole list checks the number of enters and the name of the collider together.
    EXPECT_EQ(entered, std::vector<std::string>{"Ball"});
    EXPECT_EQ(collisions, 0);
}

TEST_F(ColliderEventDispatcherTest, ForwardsACollisionThatDescribesTheOtherSide) {
    Build(false);
    std::vector<engine::Collision> collisions;
    int triggers = 0;
    dispatcher->collisionCallback = [&](const engine::Collision& c) { collisions.push_back(c); };
    dispatcher->triggerEnteredCallback = [&](engine::Collider&) { ++triggers; };

    Frames(60);

    // The lines below index the first entry, so the test has to stop if there is none.
    ASSERT_EQ(collisions.size(), 1u);
    ASSERT_NE(collisions[0].gameObject.Get(), nullptr);
    EXPECT_EQ(collisions[0].gameObject->name, "Ball");
    EXPECT_GT(collisions[0].contactCount, 0);
    EXPECT_EQ(triggers, 0);
}

TEST_F(ColliderEventDispatcherTest, WithoutCallbacksContactsAreIgnored) {
    Build(true, 0);
    // The second pair stands 5 units to the side, so each ball meets only its own box.
    GameObject* solidBall = Build(false, 5);

    Frames(60);

    EXPECT_TRUE(errors.empty()) << errors.front();
    // The solid contact did happen: it stopped its ball in front of the box.
    EXPECT_LT(solidBall->transform().position().z, 0);
}

} // namespace
