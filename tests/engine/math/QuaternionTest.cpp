/*
 * Checks the rotation conventions of quaternions by turning vectors and comparing where they end
 * up. Quaternion components are not compared, since q and -q are the same rotation.
 */
#include <gtest/gtest.h>
#include "engine/math/Quaternion.h"

using namespace engine;

namespace {
void ExpectNear(Vector3 a, Vector3 b, float eps = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}
} // namespace

TEST(Quaternion, PositiveYawTurnsForwardTowardRight) {
    ExpectNear(Quaternion::Euler(0, 90, 0) * Vector3::Forward(), Vector3::Right());
    ExpectNear(Quaternion::Euler(0, -90, 0) * Vector3::Forward(), Vector3::Left());
    // Positive pitch tips the forward axis down.
    ExpectNear(Quaternion::Euler(90, 0, 0) * Vector3::Forward(), Vector3::Down());
}

TEST(Quaternion, EulerAppliesZThenXThenY) {
    // The rightmost factor acts first: 10 degrees about z, then 20 about x, then 30 about y, while
    // Euler takes its arguments in x, y, z order.
    Quaternion composed = Quaternion::AngleAxis(30, Vector3::Up()) * Quaternion::AngleAxis(20, Vector3::Right()) *
        Quaternion::AngleAxis(10, Vector3::Forward());
    Quaternion e = Quaternion::Euler(20, 30, 10);
    Vector3 v{0.3f, -0.5f, 0.8f};
    ExpectNear(e * v, composed * v);
}

TEST(Quaternion, EulerAnglesRoundTrip) {
    const Vector3 cases[] = {{0, 0, 0}, {10, 20, 30}, {80, 200, 350}, {300, 45, 0}, {0, 359, 0}, {45, 0, 90}};
    for (Vector3 c : cases) {
        Vector3 back = Quaternion::Euler(c).EulerAngles();
        Vector3 v{0.2f, 0.7f, -0.4f};
        // Different angle triples can describe one rotation, so the result is judged by its effect
        // on a vector; only the yaw's range of 0 up to but not including 360 is checked directly.
        ExpectNear(Quaternion::Euler(back) * v, Quaternion::Euler(c) * v);
        EXPECT_GE(back.y, 0);
        EXPECT_LT(back.y, 360);
    }
    ExpectNear(Quaternion::Euler(10, 20, 30).EulerAngles(), {10, 20, 30}, 1e-3f);
}

TEST(Quaternion, LookRotationFacesTheDirection) {
    Vector3 d = Vector3{1, 0.5f, 2}.Normalized();
    ExpectNear(Quaternion::LookRotation(d) * Vector3::Forward(), d);
    // Straight up is parallel to the usual up reference, so their cross product is zero and cannot
    // supply a sideways axis; the forward axis must still come out right.
    ExpectNear(Quaternion::LookRotation(Vector3::Up()) * Vector3::Forward(), Vector3::Up());
}
