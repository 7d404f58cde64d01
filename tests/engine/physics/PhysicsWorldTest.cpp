/*
 * Checks how the physics of a world is made and destroyed, which collider pairs report an enter,
 * what the contact data holds and what handlers may do while the calls are being sent. The usual
 * path is to place shapes with the fixture, attach bodies, run frames and then read the
 * ContactRecorder on each object, where Count(true) counts trigger enters and Count(false)
 * collision enters. Bodies get no gravity unless a test asks for it, so speeds stay easy to
 * predict. Tests that loop over cases destroy their objects at the end of each round, because
 * leftovers would overlap the next round's shapes.
 */
#include "engine/physics/PhysicsWorld.h"
#include <gtest/gtest.h>
#include <optional>
#include <stdexcept>
#include "engine/core/Layers.h"
#include "engine/core/World.h"
#include "engine/physics/Physics.h"
#include "tests/engine/physics/PhysicsFixture.h"

using namespace engine;

class PhysicsWorldTest : public PhysicsFixture {};

// ------------------------------------------------------------ life cycle

TEST_F(PhysicsWorldTest, MadeOnFirstBodyAndGoneWithItsWorld) {
    EXPECT_EQ(PhysicsWorld::Find(*world), nullptr);
    Box("Floor", {0, 0, 0}, {1, 1, 1});
    PhysicsWorld* made = PhysicsWorld::Find(*world);
    ASSERT_NE(made, nullptr);
    // For returns the instance that the box already caused to be made; a second one would split
    // the world's colliders between two simulations.
    EXPECT_EQ(&PhysicsWorld::For(*world), made);
    EXPECT_EQ(scene->roots().size(), 1u) << "the physics holder is not a scene object";
    world.reset();
    // The old world is gone before the new one is made, so a stale link from the old physics would
    // show up here as a non-null Find or as a ball that does not fall.
    world = std::make_unique<World>();
    scene = &world->CreateScene("Again");
    EXPECT_EQ(PhysicsWorld::Find(*world), nullptr);
    GameObject* ball = Sphere("Ball", {0, 0, 0}, 0.5f);
    Body(ball, false, true);
    // Two steps of 1/60 second drop the ball by 9.81 / 3600 * 3, about 0.008: little, but clearly
    // below zero.
    Frames(2);
    EXPECT_LT(ball->transform().position().y, 0.0f) << "the new world's physics steps";
}

// -------------------------------------------------------------- triggers

TEST_F(PhysicsWorldTest, TriggerEnterOncePerOverlapAndAgainAfterReentry) {
    GameObject* trigger = Box("Trigger", {0, 0, 0}, {1, 1, 1}, true);
    GameObject* ball = Sphere("Ball", {-3, 0, 0}, 0.25f);
    Rigidbody* rb = Body(ball);
    // At 3 units per second the ball goes from -3 to 3 in two seconds. It overlaps the trigger
    // while its centre is between -0.75 and 0.75, the box's half size of 0.5 plus the radius of
    // 0.25.
    rb->SetVelocity({3, 0, 0});
    Seconds(2); // in, through, and out the other side
    EXPECT_EQ(Recorder(trigger).Count(true), 1);
    ASSERT_EQ(Recorder(ball).Count(true), 1);
    EXPECT_EQ(Recorder(trigger).entries[0].other, "Ball");
    EXPECT_EQ(Recorder(ball).entries[0].other, "Trigger");
    EXPECT_EQ(Recorder(ball).Count(false), 0) << "a trigger is not a collision";
    EXPECT_GT(ball->transform().position().x, 2.0f) << "a trigger does not block";
    // The way back crosses the same trigger. The count can only rise to 2 if the pair was
    // forgotten when the ball left on the far side.
    rb->SetVelocity({-3, 0, 0});
    Seconds(2);
    EXPECT_EQ(Recorder(trigger).Count(true), 2);
    EXPECT_EQ(Recorder(ball).Count(true), 2);
}

TEST_F(PhysicsWorldTest, SlowTriggerEnterComesInTheStepOfFirstOverlap) {
    // 0.025 units a step: the ball first overlaps the trigger in a known step.
    for (bool kinematic : {false, true}) {
        SCOPED_TRACE(kinematic ? "kinematic" : "dynamic");
        GameObject* trigger = Box("Trigger", {0, 0, 0}, {1, 1, 1}, true);
        GameObject* ball = Sphere("Ball", {-1.3f, 0, 0}, 0.25f);
        Rigidbody* rb = Body(ball, kinematic);
        rb->SetVelocity({1.5f, 0, 0});
        long long firstOverlap = -1;
        for (int i = 0; i < 60 && firstOverlap < 0; ++i) {
            // A kinematic body follows its Transform, so the test moves it by hand, by the same
            // 1.5 / 60 = 0.025 that the velocity gives a dynamic body in a step.
            if (kinematic) ball->transform().Translate({0.025f, 0, 0}, Space::World);
            Frames(1);
            // The ball's right edge has to pass the trigger's left face at -0.5. From -1.3 the
            // ball needs 22 steps to reach -0.75, where the two just touch; the margin of 1e-4
            // keeps rounding from counting that touch, so the overlap begins in step 23, at
            // -0.725.
            if (ball->transform().position().x + 0.25f > -0.5f + 1e-4f) firstOverlap = Frame();
        }
        // Two more steps give a late or repeated enter the time to show itself before the count is
        // checked.
        Frames(2);
        ASSERT_EQ(Recorder(trigger).Count(true), 1);
        EXPECT_EQ(Recorder(trigger).entries[0].frame, firstOverlap);
        DestroyImmediate(trigger);
        DestroyImmediate(ball);
    }
}

TEST_F(PhysicsWorldTest, WhichPairsReport) {
    // A pair reports when at least one side has a body; a solid pair needs a dynamic body.
    struct Case {
        const char* name;
        // The kinematic flags matter only where the matching body flag is set; without a body the
        // collider is static.
        bool firstBody, firstKinematic, firstTrigger, secondBody, secondKinematic, secondTrigger;
        int expected;
    };
    const Case cases[] = {
        {"static trigger, static solid", false, false, true, false, false, false, 0},
        {"static solid, static solid", false, false, false, false, false, false, 0},
        {"kinematic solid, static solid", true, true, false, false, false, false, 0},
        {"kinematic solid, kinematic solid", true, true, false, true, true, false, 0},
        {"kinematic solid, static trigger", true, true, false, false, false, true, 1},
        {"kinematic trigger, static solid", true, true, true, false, false, false, 1},
        {"dynamic solid, static solid", true, false, false, false, false, false, 1},
        {"dynamic solid, kinematic solid", true, false, false, true, true, false, 1},
        {"dynamic trigger, static trigger", true, false, true, false, false, true, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameObject* a = Box("A", {0, 0, 0}, {1, 1, 1}, c.firstTrigger);
        // Half a unit of offset between unit boxes makes them overlap from the start, so one step
        // is enough for a pair to report.
        GameObject* b = Box("B", {0.5f, 0, 0}, {1, 1, 1}, c.secondTrigger);
        if (c.firstBody) Body(a, c.firstKinematic);
        if (c.secondBody) Body(b, c.secondKinematic);
        Frames(1);
        // A reporting pair leaves one entry on each side, hence twice the expected count. Summing
        // the entries covers trigger and collision calls alike.
        EXPECT_EQ(Recorder(a).entries.size() + Recorder(b).entries.size(), static_cast<std::size_t>(2 * c.expected));
        DestroyImmediate(a);
        DestroyImmediate(b);
    }
}

// ------------------------------------------------------------ collisions

TEST_F(PhysicsWorldTest, CollisionEnterOnceWithContactPointsAndNormal) {
    // The box is 1 high and centred at -0.5, which puts the floor's surface at y = 0; the contact
    // point and resting height below rely on it.
    GameObject* floor = Box("Floor", {0, -0.5f, 0}, {10, 1, 10});
    GameObject* ball = Sphere("Ball", {0, 2, 0}, 0.5f);
    Body(ball, false, true);
    // The fall of 1.5 units takes about 0.55 seconds. The rest of the time the ball lies on the
    // floor, where a contact that lasts must not be reported as a new enter.
    Seconds(3); // falls, lands and comes to rest
    ASSERT_EQ(Recorder(ball).Count(false), 1);
    ASSERT_EQ(Recorder(floor).Count(false), 1);
    const Collision& seen = Recorder(ball).entries[0].collision;
    EXPECT_EQ(seen.collider.Get(), floor->GetComponent<Collider>());
    EXPECT_EQ(seen.gameObject.Get(), floor);
    EXPECT_EQ(seen.rigidbody.Get(), nullptr);
    ASSERT_GE(seen.contactCount, 1);
    const ContactPoint& p = seen.GetContact(0);
    EXPECT_NEAR(p.point.y, 0.0f, 0.05f);
    EXPECT_NEAR(p.point.x, 0.0f, 0.05f);
    EXPECT_NEAR(p.normal.y, 1.0f, 1e-3f) << "the normal points from the floor toward the ball";
    EXPECT_EQ(p.thisCollider.Get(), ball->GetComponent<Collider>());
    EXPECT_EQ(p.otherCollider.Get(), floor->GetComponent<Collider>());
    // The sign shows that the value is the listener's velocity minus the other's: the ball sees
    // about -5.4 against a resting floor, and the floor sees the same speed with a plus sign.
    EXPECT_LT(seen.relativeVelocity.y, -5.0f) << "the ball was falling at about 6 units per second";
    // Valid indices run from 0 to contactCount - 1, so the count itself is the first one refused.
    EXPECT_THROW(seen.GetContact(seen.contactCount), std::out_of_range);

    // The floor gets the same contact seen from its side: the other object is the ball, and both
    // the normal and the relative velocity are turned round.
    const Collision& other = Recorder(floor).entries[0].collision;
    EXPECT_EQ(other.gameObject.Get(), ball);
    EXPECT_EQ(other.rigidbody.Get(), ball->GetComponent<Rigidbody>());
    EXPECT_NEAR(other.GetContact(0).normal.y, -1.0f, 1e-3f);
    EXPECT_GT(other.relativeVelocity.y, 5.0f);
    EXPECT_EQ(Recorder(ball).entries[0].frame, Recorder(floor).entries[0].frame);
    EXPECT_NEAR(ball->transform().position().y, 0.5f, 0.05f) << "resting on the floor";
}

TEST_F(PhysicsWorldTest, BouncinessCombinesByTheHigherPriorityMode) {
    struct Case {
        float ball, floor;
        PhysicMaterial::Combine mode;
        float expectedRatio;
    };
    for (Case c :
         {Case{1, 0, PhysicMaterial::Combine::Average, 0.5f}, Case{1, 0, PhysicMaterial::Combine::Maximum, 1.0f},
          Case{1, 0.5f, PhysicMaterial::Combine::Multiply, 0.5f},
          Case{0.8f, 0, PhysicMaterial::Combine::Minimum, 0.0f}}) {
        SCOPED_TRACE(c.expectedRatio);
        GameObject* floor = Box("Floor", {0, -0.5f, 0}, {10, 1, 10});
        PhysicMaterial fm;
        fm.bounciness = c.floor;
        floor->GetComponent<Collider>()->SetMaterial(fm);
        GameObject* ball = Sphere("Ball", {0, 1.5f, 0}, 0.5f);
        PhysicMaterial bm;
        bm.bounciness = c.ball;
        // The mode is set on the ball alone and the floor keeps its default, so the ratio shows
        // that the ball's mode decides. Multiply gives 1 * 0.5 = 0.5, while Average gives (1 + 0)
        // / 2 = 0.5.
        bm.bounceCombine = c.mode;
        ball->GetComponent<Collider>()->SetMaterial(bm);
        Rigidbody* rb = Body(ball);
        rb->SetVelocity({0, -6, 0});
        float up = 0;
        for (int i = 0; i < 30; ++i) {
            Frames(1);
            // Keeps the highest upward speed, since the step of the bounce is not fixed in the
            // test. The ball has 1 unit to fall at 6 per second, so it lands after about 10 of the
            // 30 steps. Without a rebound the value stays 0, as the Minimum case expects.
            up = std::max(up, rb->velocity().y);
        }
        EXPECT_NEAR(up / 6.0f, c.expectedRatio, 0.08f);
        DestroyImmediate(ball);
        DestroyImmediate(floor);
    }
}

TEST_F(PhysicsWorldTest, AnElasticFrictionlessKnifeReflectsOffAnAngledWall) {
    for (float wallYaw : {0.0f, 25.0f, 40.0f, -60.0f}) {
        SCOPED_TRACE(wallYaw);
        GameObject* wall = Box("Wall", {0, 0, 5}, {10, 4, 0.2f});
        wall->transform().SetRotation(Quaternion::Euler(0, wallYaw, 0));
        GameObject* knife = Box("Knife", {0, 0, 0}, {0.1f, 0.05f, 0.6f});
        PhysicMaterial m;
        m.bounciness = 1;
        // Maximum and Minimum let the knife's own values win whatever the wall's material holds,
        // so the bounce loses no speed and no sideways pull bends the path.
        m.bounceCombine = PhysicMaterial::Combine::Maximum;
        m.dynamicFriction = m.staticFriction = 0;
        m.frictionCombine = PhysicMaterial::Combine::Minimum;
        knife->GetComponent<Collider>()->SetMaterial(m);
        Rigidbody* rb = Body(knife);
        // A contact away from the centre would turn part of the speed into spin, and the velocity
        // would no longer follow the mirror law.
        rb->SetConstraints(Rigidbody::FreezeRotation);
        // At 30 units per second the knife covers 0.5 in a step, more than the wall's thickness of
        // 0.2, so the contact must be found along the path and not just at the end of a step.
        rb->SetCollisionDetectionMode(Rigidbody::CollisionDetectionMode::Continuous);
        const Vector3 in{0, 0, 30};
        rb->SetVelocity(in);
        Seconds(0.5);
        // The wall's forward axis points away from the knife, so the struck face has the opposite
        // normal. With a yaw of 25 degrees, reflecting (0, 0, 30) gives about (-23.0, 0, -19.3).
        const Vector3 n = wall->transform().forward() * -1.0f;
        const Vector3 expected = Vector3::Reflect(in, n);
        EXPECT_LT(Vector3::Angle(rb->velocity(), expected), 3.0f);
        EXPECT_NEAR(rb->velocity().Magnitude(), 30.0f, 1.0f);
        ASSERT_EQ(Recorder(wall).Count(false), 1);
        const ContactPoint& p = Recorder(knife).entries[0].collision.GetContact(0);
        EXPECT_LT(Vector3::Angle(p.normal, n), 2.0f) << "the knife's contact normal points off the wall's face";
        DestroyImmediate(knife);
        DestroyImmediate(wall);
    }
}

TEST_F(PhysicsWorldTest, IgnoredLayersPassThroughWithoutCalls) {
    const int ghost = Layers::Register("Ghost");
    Physics().IgnoreLayerCollision(ghost, Layers::DEFAULT);
    // Reads the pair in the opposite order to the one it was set in, which shows that the matrix
    // is symmetric.
    EXPECT_TRUE(Physics().GetIgnoreLayerCollision(Layers::DEFAULT, ghost));
    GameObject* floor = Box("Floor", {0, -0.5f, 0}, {10, 1, 10});
    GameObject* ball = Sphere("Ball", {0, 1, 0}, 0.5f);
    ball->layer = ghost;
    Body(ball, false, true);
    Seconds(1);
    // A free fall of one second covers about 5 units, so the ball ends near -4, far below a floor
    // that would have held it at 0.5.
    EXPECT_LT(ball->transform().position().y, -1.0f);
    EXPECT_TRUE(Recorder(ball).entries.empty());
    EXPECT_TRUE(Recorder(floor).entries.empty());
    // Layers run from 0 to 31; an index just past either end throws instead of touching the
    // matrix.
    EXPECT_THROW(Physics().IgnoreLayerCollision(32, 0), std::out_of_range);
    EXPECT_THROW(Physics().GetIgnoreLayerCollision(0, -1), std::out_of_range);
}

TEST_F(PhysicsWorldTest, ALayerChangeAppliesAtTheNextStep) {
    const int ghost = Layers::Register("Ghost");
    Physics().IgnoreLayerCollision(ghost, Layers::DEFAULT);
    Box("Floor", {0, -0.5f, 0}, {10, 1, 10});
    GameObject* ball = Sphere("Ball", {0, 0.5f, 0}, 0.5f);
    Body(ball, false, true);
    Seconds(0.5);
    EXPECT_NEAR(ball->transform().position().y, 0.5f, 0.05f);
    // The ball is already resting on the floor, so the change has to end a live contact, not just
    // prevent a new one. Half a second of falling then takes it from 0.5 to about -0.77.
    ball->layer = ghost;
    Seconds(0.5);
    EXPECT_LT(ball->transform().position().y, 0.0f);
}

// ---------------------------------------------------------------- dispatch

TEST_F(PhysicsWorldTest, EveryComponentOfBothObjectsIsCalled) {
    GameObject* trigger = Box("Trigger", {0, 0, 0}, {1, 1, 1}, true);
    // A second recorder on the same object keeps its own count, which shows that the call goes to
    // each matching component and not just to the first.
    auto* second = trigger->AddComponent<ContactRecorder>();
    second->SetEnabled(false);
    GameObject* ball = Sphere("Ball", {0, 0, 0}, 0.25f);
    Body(ball);
    Frames(1);
    EXPECT_EQ(Recorder(trigger).Count(true), 1);
    EXPECT_EQ(second->Count(true), 1) << "disabled components hear physics calls too";
    EXPECT_EQ(Recorder(ball).Count(true), 1);
}

TEST_F(PhysicsWorldTest, ColliderOnAChildCallsTheBodysObjectToo) {
    GameObject* trigger = Box("Trigger", {0, 0, 0}, {1, 1, 1}, true);
    GameObject* root = GameObject::Create("Root");
    root->transform().SetPosition({-3, 0, 0});
    auto* rootRecorder = root->AddComponent<ContactRecorder>();
    GameObject* child = GameObject::Create("Child", root);
    child->transform().SetLocalPosition({0.5f, 0, 0});
    // The collider sits on the child and the body on the root. With no body of its own, the
    // child's collider belongs to the nearest one above it, here the root's.
    child->AddComponent<SphereCollider>()->SetRadius(0.2f);
    auto* childRecorder = child->AddComponent<ContactRecorder>();
    Rigidbody* rb = Body(root);
    rb->SetVelocity({3, 0, 0});
    Seconds(1);
    EXPECT_EQ(child->GetComponent<Collider>()->attachedRigidbody(), rb);
    EXPECT_EQ(childRecorder->Count(true), 1);
    EXPECT_EQ(rootRecorder->Count(true), 1);
    ASSERT_EQ(Recorder(trigger).Count(true), 1);
    // The trigger is told of the collider it met, so the name is that of the child and not of the
    // object that holds the body.
    EXPECT_EQ(Recorder(trigger).entries[0].other, "Child");
    EXPECT_NEAR(child->transform().position().x, root->transform().position().x + 0.5f, 1e-4f);
}

TEST_F(PhysicsWorldTest, HandlerDestroyingTheOtherObjectIsSafeAndNotCalledAgain) {
    for (bool immediate : {false, true}) {
        SCOPED_TRACE(immediate ? "DestroyImmediate" : "Destroy");
        GameObject* trigger = Box("Trigger", {0, 0, 0}, {2, 2, 2}, true);
        GameObject* a = Sphere("A", {0, 0, 0}, 0.25f);
        GameObject* b = Sphere("B", {0.3f, 0, 0}, 0.25f);
        Body(a);
        Body(b);
        // Both balls overlap the trigger in the first step, so the handler destroys one object
        // while the other pair may still be waiting for its calls. The flag is captured by value
        // and the lambda is set anew each round.
        Recorder(trigger).onTrigger = [immediate](Collider& other) {
            if (immediate)
                DestroyImmediate(&other.gameObject());
            else
                Destroy(&other.gameObject());
        };
        // The frames after the first would reveal a second enter for a ball that was already
        // destroyed.
        Frames(3);
        EXPECT_EQ(Recorder(trigger).Count(true), 2) << "each ball entered once";
        EXPECT_EQ(world->Find("A"), nullptr);
        EXPECT_EQ(world->Find("B"), nullptr);
        EXPECT_TRUE(errors.empty());
        DestroyImmediate(trigger);
    }
}

TEST_F(PhysicsWorldTest, AnObjectWaitingForItsDestructionHearsNoContact) {
    GameObject* trigger = Box("Trigger", {0, 0, 0}, {2, 2, 2}, true);
    GameObject* ball = Sphere("Ball", {0, 0, 0}, 0.25f);
    Body(ball);
    int ballHeard = 0;
    Recorder(ball).onTrigger = [&](Collider&) { ++ballHeard; };
    // Destroy only marks the ball: it still takes part in the coming step and is gone by the end
    // of the frame. That leaves a moment in which a contact exists for an object that must not be
    // called.
    Destroy(ball);
    Frames(1);
    EXPECT_EQ(world->Find("Ball"), nullptr);
    EXPECT_EQ(ballHeard, 0);
    EXPECT_EQ(Recorder(trigger).Count(true), 1) << "the trigger itself lives and hears the ball";
}

TEST_F(PhysicsWorldTest, HandlerDisablingItsTriggerStopsLaterEntersInTheSameStep) {
    GameObject* target = Box("Target", {0, 0, 0}, {2, 2, 2}, true);
    // Disabling takes effect while the step's calls are still being sent. The pair in hand
    // finishes, so its ball hears the trigger, but the other pair is dropped for both sides; hence
    // one enter on the target and one for the two balls together.
    Recorder(target).onTrigger = [target](Collider&) { target->GetComponent<Collider>()->SetEnabled(false); };
    GameObject* a = Sphere("A", {0, 0, 0}, 0.25f);
    GameObject* b = Sphere("B", {0.3f, 0, 0}, 0.25f);
    Body(a);
    Body(b);
    Frames(2);
    EXPECT_EQ(Recorder(target).Count(true), 1);
    EXPECT_EQ(Recorder(a).Count(true) + Recorder(b).Count(true), 1);
}

TEST_F(PhysicsWorldTest, HandlerAddingBodiesDuringDispatchIsSafe) {
    GameObject* trigger = Box("Trigger", {0, 0, 0}, {2, 2, 2}, true);
    int made = 0;
    Recorder(trigger).onTrigger = [&](Collider& other) {
        // The handler also runs when the added body enters, so it must ignore any other name and a
        // second run, or it would go on making bodies.
        if (other.gameObject().name != "Ball" || made > 0) return;
        ++made;
        GameObject* extra = Sphere("Extra", {0.5f, 0, 0}, 0.25f);
        Body(extra);
    };
    GameObject* ball = Sphere("Ball", {0, 0, 0}, 0.25f);
    Body(ball);
    Frames(1);
    EXPECT_EQ(Recorder(trigger).Count(true), 1);
    Frames(1);
    ASSERT_EQ(Recorder(trigger).Count(true), 2) << "the added body enters in the next step";
    EXPECT_EQ(Recorder(trigger).entries[1].other, "Extra");
}

TEST_F(PhysicsWorldTest, HandlersMayQueryAndReshapePhysics) {
    GameObject* trigger = Box("Trigger", {0, 0, 0}, {2, 2, 2}, true);
    GameObject* ball = Sphere("Ball", {0, 0, 0}, 0.25f);
    Body(ball);
    std::optional<RaycastHit> seen;
    Recorder(trigger).onTrigger = [&](Collider& other) {
        // The ray runs in the middle of the dispatch. It skips the trigger, since the default
        // trigger query leaves triggers out, and so meets the ball.
        seen = Physics::Raycast({0, 5, 0}, {0, -1, 0}, 10, Layers::EVERYTHING);
        // Takes apart both sides of the pair being reported: the ball loses its body and changes
        // size, and the trigger's box gives way to a new sphere. The dispatcher must therefore
        // check again that a collider is alive before it makes the second call.
        DestroyImmediate(other.GetComponent<Rigidbody>());
        other.GetComponent<SphereCollider>()->SetRadius(0.5f);
        DestroyImmediate(trigger->GetComponent<BoxCollider>());
        trigger->AddComponent<SphereCollider>()->SetIsTrigger(true);
    };
    Frames(3);
    ASSERT_TRUE(seen);
    EXPECT_EQ(seen->collider->gameObject().name, "Ball");
    EXPECT_EQ(Recorder(trigger).Count(true), 1) << "the ball has no body any more: static, no pair";
    EXPECT_EQ(Recorder(ball).Count(true), 0)
        << "the trigger collider died before the ball's call: no dead reference handed out";
    EXPECT_TRUE(errors.empty());
}

// Which side of a pair hears first is the creation order, not the registry
// slots: here the ball reuses a slot freed below the trigger's.
TEST_F(PhysicsWorldTest, TheOlderColliderOfAPairHearsFirstWhateverSlotsWereFreed) {
    std::vector<GameObject*> placeholders;
    for (int i = 0; i < 8; ++i) placeholders.push_back(GameObject::Create("Placeholder"));
    GameObject* trigger = Box("Trigger", {0, 0, 0}, {2, 2, 2}, true);
    // Frees the slots only now, after the trigger has taken a higher one, so that the ball made
    // next can reuse one of them.
    for (GameObject* g : placeholders) DestroyImmediate(g);
    GameObject* ball = Sphere("Ball", {0, 0, 0}, 0.25f);
    Body(ball);
    ASSERT_LT(ball->Handle().index, trigger->Handle().index) << "the set-up must give the ball the lower slot";
    std::vector<std::string> order;
    Recorder(trigger).onTrigger = [&](Collider&) { order.push_back("Trigger"); };
    Recorder(ball).onTrigger = [&](Collider&) { order.push_back("Ball"); };
    Frames(2);
    EXPECT_EQ(order, (std::vector<std::string>{"Trigger", "Ball"}));
}

TEST_F(PhysicsWorldTest, AThrowingHandlerIsLoggedAndOthersStillRun) {
    GameObject* trigger = Box("Trigger", {0, 0, 0}, {2, 2, 2}, true);
    // The trigger is the older collider and hears first, so the throw comes before the ball's call
    // and would suppress it if it escaped the dispatcher.
    Recorder(trigger).onTrigger = [](Collider&) { throw std::runtime_error("handler failed"); };
    GameObject* ball = Sphere("Ball", {0, 0, 0}, 0.25f);
    Body(ball);
    Frames(1);
    EXPECT_EQ(Recorder(ball).Count(true), 1);
    EXPECT_TRUE(Logged("handler failed"));
}

// ------------------------------------------------------ leaving the world

TEST_F(PhysicsWorldTest, DisabledOrInactiveCollidersAreIgnoredAndReenterOnReturn) {
    enum class Off { DisableCollider, DeactivateObject, DestroyCollider };
    for (Off off : {Off::DisableCollider, Off::DeactivateObject, Off::DestroyCollider}) {
        SCOPED_TRACE(static_cast<int>(off));
        GameObject* trigger = Box("Trigger", {0, 0, 0}, {2, 2, 2}, true);
        GameObject* ball = Sphere("Ball", {0, 0, 0}, 0.25f);
        Body(ball);
        Frames(1);
        ASSERT_EQ(Recorder(trigger).Count(true), 1);
        auto* col = trigger->GetComponent<Collider>();
        if (off == Off::DisableCollider) col->SetEnabled(false);
        if (off == Off::DeactivateObject) trigger->SetActive(false);
        if (off == Off::DestroyCollider) DestroyImmediate(col);
        // No frame runs before this ray, so leaving the world must take effect at once. The
        // trigger's top is at y = 1 and the ball's at 0.25, so a trigger still present would be
        // hit first.
        auto hit = Physics::Raycast({0, 5, 0}, {0, -1, 0}, 10, Layers::EVERYTHING, Physics::TriggerQuery::Collide);
        ASSERT_TRUE(hit);
        EXPECT_EQ(hit->collider->gameObject().name, "Ball") << "rays pass where the trigger was";
        Frames(3);
        EXPECT_EQ(Recorder(trigger).Count(true), 1);
        // The pointer is dead after DestroyCollider, so it is used again only in the case that
        // disabled it.
        if (off == Off::DisableCollider) col->SetEnabled(true);
        if (off == Off::DeactivateObject) trigger->SetActive(true);
        if (off != Off::DestroyCollider) {
            Frames(1);
            EXPECT_EQ(Recorder(trigger).Count(true), 2) << "back in the world while overlapping: a new enter";
        }
        DestroyImmediate(trigger);
        DestroyImmediate(ball);
    }
}

TEST_F(PhysicsWorldTest, ComponentsOutlivingThePhysicsAreDetached) {
    GameObject* ball = Sphere("Ball", {0, 0, 0}, 0.25f);
    Rigidbody* rb = Body(ball);
    Frames(1);
    world->assets().Clear(); // takes the physics with it
    EXPECT_FALSE(rb->isInWorld());
    EXPECT_FALSE(ball->GetComponent<Collider>()->isInWorld());
    // With no physics left to hold it, the velocity is kept in the component itself and reads back
    // from there.
    rb->SetVelocity({1, 0, 0});
    EXPECT_EQ(rb->velocity(), Vector3(1, 0, 0));
    // Destroying the detached components must not reach back into the physics that is already
    // gone.
    DestroyImmediate(ball);
}
