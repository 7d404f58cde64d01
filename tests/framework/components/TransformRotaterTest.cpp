/*
 * Tests a component that spins its object about one of its own axes at a speed in degrees per
 * second. The helper builds a spinner with a given axis, speed and start rotation, the tests step
 * frames, and the result is compared as an angle between rotations. Sixty frames make one second
 * at normal time scale.
 */
#include "framework/components/TransformRotater.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/math/Quaternion.h"
#include "support/WorldFixture.h"

namespace {

using engine::GameObject;
using engine::Quaternion;
using engine::Vector3;
using Frameworks::Components::Utils::TransformAxis;
using Frameworks::Components::Utils::TransformRotater;

class TransformRotaterTest : public WorldFixture {
protected:
    TransformRotater* Rotater(TransformAxis axis, float speed, Quaternion start = Quaternion::Identity()) {
        GameObject* g = GameObject::Create("Spinner");
        g->transform().SetRotation(start);
        auto* r = g->AddComponent<TransformRotater>();
        r->axis = axis;
        r->speed = speed;
        return r;
    }
    static void ExpectRotation(const TransformRotater* r, Quaternion expected) {
        // The difference is measured as one angle in degrees, which avoids comparing Euler angles
        // that can differ for the same rotation.
        EXPECT_NEAR(Quaternion::Angle(r->transform().rotation(), expected), 0, 0.05f);
    }
};

TEST_F(TransformRotaterTest, DefaultsToAQuarterTurnASecondAboutX) {
    TransformRotater r;
    EXPECT_EQ(r.axis, TransformAxis::X);
    EXPECT_FLOAT_EQ(r.speed, 90);
}

TEST_F(TransformRotaterTest, TurnsSpeedDegreesPerSecondAboutItsAxis) {
    struct Case {
        TransformAxis axis;
        Vector3 euler;
    };
    for (const Case& c :
         {Case{TransformAxis::X, {90, 0, 0}}, Case{TransformAxis::Y, {0, 90, 0}}, Case{TransformAxis::Z, {0, 0, 90}}}) {
        SCOPED_TRACE(static_cast<int>(c.axis));
        TransformRotater* r = Rotater(c.axis, 90);
        Frames(60);
        ExpectRotation(r, Quaternion::Euler(c.euler));
        world->Destroy(&r->gameObject());
    }
}

TEST_F(TransformRotaterTest, AQuarterTurnAboutYTurnsForwardToRight) {
    TransformRotater* r = Rotater(TransformAxis::Y, 90);

    Frames(60);

    const Vector3 f = r->transform().forward();
    EXPECT_NEAR(f.x, 1, 1e-3f);
    EXPECT_NEAR(f.z, 0, 1e-3f);
}

TEST_F(TransformRotaterTest, TurnsAboutItsOwnAxisNotTheWorlds) {
    const Quaternion start = Quaternion::Euler(0, 0, 90);
    TransformRotater* r = Rotater(TransformAxis::X, -45, start);

    Frames(60);

    // Multiplying on the right applies the turn in the object's own frame. With the start rolled
    // by 90 degrees, a turn about the world's X would be the reverse product and give another
    // rotation.
    ExpectRotation(r, start * Quaternion::Euler(-45, 0, 0));
}

TEST_F(TransformRotaterTest, TurnsOnlyInPhysicsSteps) {
    // At half speed a physics step comes every other frame and turns the
    // object by 90 / 60 degrees; nothing turns in the frames between.
    engine::Time::SetTimeScale(0.5f);
    TransformRotater* r = Rotater(TransformAxis::Y, 90);
    constexpr float STEP_DEGREES = 1.5f;

    for (int frame = 1; frame <= 10; ++frame) {
        Frames(1);
        const float turned = Quaternion::Angle(r->transform().rotation(), Quaternion::Identity());
        // The turn so far must be a whole number of 1.5 degree steps. A turn of 0.75 degrees in
        // each frame would give a ratio of 0.5 after the first frame and fail.
        EXPECT_NEAR(turned / STEP_DEGREES, std::round(turned / STEP_DEGREES), 0.02f) << "frame " << frame;
    }
    Frames(50);
    // The loop's 10 frames and these 50 make one real second, which is half a second of game time:
    // 45 degrees at 90 a second.
    ExpectRotation(r, Quaternion::Euler(0, 45, 0));
}

} // namespace
