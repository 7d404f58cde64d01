#include "engine/physics/internal/Sweeper.h"
#include <gtest/gtest.h>
#include <cmath>
#include <string>
#include "engine/math/Quaternion.h"
#include "tests/engine/physics/PhysicsFixture.h"

using namespace engine;

// A thin knife at 30 units per second against a 0.2-thick wall and a
// 0.3-thick trigger, for many approach angles, blade orientations and
// start offsets (so the wall falls at every point between two steps).
namespace {

constexpr float SPEED = 30.0f;
const Vector3 KNIFE_SIZE{0.1f, 0.05f, 0.6f};

struct KnifeCase {
    float approachYaw; // degrees off the wall's normal
    Vector3 bladeEuler; // the knife's own orientation
    float offset; // extra start distance
    bool kinematic;
    // The blade sits off the body's origin and a guard is a second part: a
    // compound body, which the simulation's own sweep skips.
    bool twoParts = false;
    // Contacts may set the knife spinning (otherwise its rotation is locked).
    bool freeSpin = false;
};

std::string Describe(const KnifeCase& c) {
    return "yaw " + std::to_string(c.approachYaw) + " blade (" + std::to_string(c.bladeEuler.x) + "," +
        std::to_string(c.bladeEuler.y) + "," + std::to_string(c.bladeEuler.z) + ") offset " + std::to_string(c.offset) +
        (c.kinematic ? " kinematic" : " dynamic") + (c.twoParts ? " two-part" : "") + (c.freeSpin ? " spinning" : "");
}

std::vector<KnifeCase> Cases(bool withKinematic) {
    std::vector<KnifeCase> out;
    const Vector3 blades[] = {{0, 0, 0}, {0, 90, 0}, {90, 0, 0}, {0, 0, 90}, {30, 45, 0}, {0, 60, 20}, {75, 10, 40}};
    for (float yaw : {0.0f, 20.0f, 45.0f, 70.0f})
        for (Vector3 blade : blades)
            for (float offset : {0.0f, 0.13f, 0.29f, 0.41f})
                for (bool kinematic : {false, true})
                    for (bool twoParts : {false, true})
                        if (!kinematic || withKinematic) out.push_back({yaw, blade, offset, kinematic, twoParts});
    return out;
}

} // namespace

class SweeperTest : public PhysicsFixture {
protected:
    // A knife starting `distance` before the plane z = 0 (measured along its path).
    GameObject* Knife(const KnifeCase& c, float distance) {
        const Vector3 dir = Quaternion::Euler(0, c.approachYaw, 0) * Vector3::Forward();
        GameObject* g = Box("Knife", dir * -(distance + c.offset), KNIFE_SIZE);
        g->transform().SetRotation(Quaternion::Euler(c.bladeEuler));
        auto* col = g->GetComponent<BoxCollider>();
        if (c.twoParts) {
            col->SetCenter({0.02f, 0, 0.15f});
            GameObject* guard = GameObject::Create("Guard", g);
            guard->transform().SetLocalPosition({0, 0, -0.2f});
            guard->AddComponent<BoxCollider>()->SetSize({0.25f, 0.06f, 0.06f});
        }
        PhysicMaterial m;
        m.bounciness = 1;
        m.bounceCombine = PhysicMaterial::Combine::Maximum;
        m.dynamicFriction = m.staticFriction = 0;
        col->SetMaterial(m);
        Rigidbody* rb = Body(g, c.kinematic);
        rb->SetCollisionDetectionMode(Rigidbody::CollisionDetectionMode::Continuous);
        if (!c.freeSpin) rb->SetConstraints(Rigidbody::FreezeRotation);
        if (!c.kinematic) rb->SetVelocity(dir * SPEED);
        knifeDirection = dir;
        return g;
    }
    // Kinematic knives are moved by their Transform each frame.
    void Fly(GameObject* knife, const KnifeCase& c, int frames, const std::function<void()>& eachFrame = {}) {
        for (int i = 0; i < frames; ++i) {
            if (c.kinematic) knife->transform().Translate(knifeDirection * (SPEED / 60.0f), Space::World);
            Frames(1);
            if (eachFrame) eachFrame();
        }
    }
    Vector3 knifeDirection;
};

TEST_F(SweeperTest, FastKnifeNeverPassesThroughAThinWall) {
    std::vector<KnifeCase> cases = Cases(false);
    for (std::size_t i = 0, n = cases.size(); i < n; ++i) {
        cases.push_back(cases[i]);
        cases.back().freeSpin = true;
    }
    for (const KnifeCase& c : cases) {
        SCOPED_TRACE(Describe(c));
        GameObject* wall = Box("Wall", {0, 0, 0.1f}, {8, 8, 0.2f});
        GameObject* knife = Knife(c, 2.0f);
        auto* blade = knife->GetComponent<BoxCollider>();
        float farthest = -100;
        Fly(knife, c, 30, [&] { farthest = std::max(farthest, knife->transform().TransformPoint(blade->center()).z); });
        EXPECT_LT(farthest, 0.2f) << "the blade's centre went past the wall";
        EXPECT_GE(Recorder(wall).Count(false), 1);
        if (!c.freeSpin) {
            // A tumbling knife may touch again as it turns; a locked one rebounds cleanly.
            // One enter per part that touched (blade, and guard when there is one).
            EXPECT_LT(knife->GetComponent<Rigidbody>()->velocity().z, 0.0f) << "the knife should rebound";
            EXPECT_LE(Recorder(wall).Count(false), c.twoParts ? 2 : 1);
            EXPECT_EQ(Recorder(knife).Count(false), Recorder(wall).Count(false));
        }
        DestroyImmediate(knife);
        DestroyImmediate(wall);
    }
}

TEST_F(SweeperTest, FastKnifeNeverSkipsAThinTriggerAndEntersOnce) {
    for (const KnifeCase& c : Cases(true)) {
        SCOPED_TRACE(Describe(c));
        GameObject* target = Box("Target", {0, 0, 0.15f}, {8, 8, 0.3f}, true);
        GameObject* knife = Knife(c, 2.0f);
        Fly(knife, c, 20);
        // Once per part: the blade, and the guard when there is one.
        const int parts = c.twoParts ? 2 : 1;
        EXPECT_EQ(Recorder(target).Count(true), parts);
        EXPECT_EQ(Recorder(knife).Count(true), parts);
        EXPECT_GT(knife->transform().position().z, 1.0f) << "a trigger does not stop the knife";
        DestroyImmediate(knife);
        DestroyImmediate(target);
    }
}

TEST_F(SweeperTest, FastTriggerEnterComesInTheStepOfFirstOverlap) {
    // Along +z, so the first overlap is known exactly: the front of the blade
    // reaches the trigger's near face z = 0 in the step where it crosses it.
    struct Case {
        Vector3 blade;
        float front;
        bool kinematic;
    };
    for (Case c : {Case{{0, 0, 0}, 0.3f, false}, Case{{0, 90, 0}, 0.05f, false}, Case{{0, 0, 0}, 0.3f, true},
                   Case{{0, 90, 0}, 0.05f, true}}) {
        for (float offset : {0.0f, 0.1f, 0.37f}) {
            KnifeCase kc{0, c.blade, offset, c.kinematic};
            SCOPED_TRACE(Describe(kc));
            GameObject* target = Box("Target", {0, 0, 0.15f}, {8, 8, 0.3f}, true);
            GameObject* knife = Knife(kc, 3.0f);
            long long expected = -1;
            Fly(knife, kc, 20, [&] {
                if (expected < 0 && knife->transform().position().z + c.front >= 0) expected = Frame();
            });
            ASSERT_EQ(Recorder(target).Count(true), 1);
            EXPECT_EQ(Recorder(target).entries[0].frame, expected);
            DestroyImmediate(knife);
            DestroyImmediate(target);
        }
    }
}

TEST_F(SweeperTest, FastMovingTriggerMeetsThinSolidsOnItsWay) {
    // A kinematic trigger (a sensor carried at speed) across a thin static wall.
    for (float offset : {0.0f, 0.21f, 0.44f}) {
        SCOPED_TRACE(offset);
        GameObject* wall = Box("Wall", {0, 0, 0.1f}, {8, 8, 0.2f});
        GameObject* sensor = Box("Sensor", {0, 0, -2 - offset}, {0.5f, 0.5f, 0.05f}, true);
        Body(sensor, true);
        for (int i = 0; i < 12; ++i) {
            sensor->transform().Translate({0, 0, SPEED / 60.0f}, Space::World);
            Frames(1);
        }
        EXPECT_EQ(Recorder(wall).Count(true), 1);
        EXPECT_EQ(Recorder(sensor).Count(true), 1);
        EXPECT_GT(sensor->transform().position().z, 1.0f);
        DestroyImmediate(sensor);
        DestroyImmediate(wall);
    }
}

TEST_F(SweeperTest, ATeleportedBodyIsNotSweptAlongTheJump) {
    GameObject* target = Box("Target", {0, 0, 0.15f}, {8, 8, 0.3f}, true);
    GameObject* ball = Sphere("Ball", {0, 0, -5}, 0.1f);
    Rigidbody* rb = Body(ball);
    rb->SetCollisionDetectionMode(Rigidbody::CollisionDetectionMode::Continuous);
    Frames(2);
    ball->transform().SetPosition({0, 0, 5}); // a jump across the target, not a flight
    Frames(2);
    EXPECT_EQ(Recorder(target).Count(true), 0);
    rb->SetVelocity({0, 0, -SPEED});
    Frames(20);
    EXPECT_EQ(Recorder(target).Count(true), 1) << "flying back through it does count";
}
