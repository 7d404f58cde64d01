#include "engine/physics/internal/ShapeSweep.h"
#include <gtest/gtest.h>
#include <cmath>
#include <random>
#include <BulletCollision/CollisionShapes/btBoxShape.h>
#include <BulletCollision/NarrowPhaseCollision/btGjkEpaPenetrationDepthSolver.h>
#include <BulletCollision/NarrowPhaseCollision/btGjkPairDetector.h>
#include <BulletCollision/NarrowPhaseCollision/btPointCollector.h>
#include <BulletCollision/NarrowPhaseCollision/btVoronoiSimplexSolver.h>

using namespace engine::physics_internal;

namespace {

btTransform Pose(btVector3 at, btScalar yaw = 0, btScalar pitch = 0, btScalar roll = 0) {
    btQuaternion q;
    q.setEulerZYX(roll, yaw, pitch);
    return btTransform(q, at);
}

SweptShape Cube(btVector3 at, btScalar half = 0.5f, btScalar yaw = 0) {
    return SweptShape::Box(Pose(at, yaw), btVector3(half, half, half));
}

// Signed distance between two sharp boxes by the simulation's own GJK/EPA:
// an oracle that shares nothing with the separating axes.
float Distance(const SweptShape& a, const btTransform& poseA, const SweptShape& b, const btTransform& poseB) {
    btBoxShape shapeA(a.half), shapeB(b.half);
    shapeA.setMargin(0);
    shapeB.setMargin(0);
    btVoronoiSimplexSolver simplex;
    btGjkEpaPenetrationDepthSolver epa;
    btGjkPairDetector gjk(&shapeA, &shapeB, &simplex, &epa);
    btGjkPairDetector::ClosestPointInput input;
    input.m_transformA = poseA;
    input.m_transformB = poseB;
    btPointCollector out;
    gjk.getClosestPoints(input, out, nullptr);
    return out.m_hasResult ? out.m_distance : 1e9f;
}

} // namespace

TEST(ShapeSweepTest, BoxesSpanFromTheFirstTouchToTheLastWithTheFaceCrossed) {
    struct Case {
        const char* name;
        SweptShape mover, other;
        btVector3 motion;
        float enter, exit;
        btVector3 normal;
    };
    const float corner = 3.0f - 0.5f - 0.5f * std::sqrt(2.0f);
    const Case cases[] = {
        {"head on", Cube({0, 0, 0}), Cube({3, 0, 0}), {4, 0, 0}, 0.5f, 1.0f, {-1, 0, 0}},
        {"from the other side", Cube({6, 0, 0}), Cube({3, 0, 0}), {-4, 0, 0}, 0.5f, 1.0f, {1, 0, 0}},
        {"corner first",
         Cube({0, 0, 0}, 0.5f, SIMD_PI / 4),
         Cube({3, 0, 0}),
         {4, 0, 0},
         corner / 4,
         (3.0f + 0.5f + 0.5f * std::sqrt(2.0f)) / 4,
         {-1, 0, 0}},
        {"already inside, leaving", Cube({2.5f, 0, 0}), Cube({3, 0, 0}), {4, 0, 0}, -0.125f, 0.375f, {-1, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ShapeSweep::Span span;
        ASSERT_TRUE(ShapeSweep::Boxes(c.mover, c.motion, c.other, 0, 1, span));
        EXPECT_NEAR(span.enter, c.enter, 1e-5f);
        EXPECT_NEAR(span.exit, c.exit, 1e-5f);
        EXPECT_LT((span.normal - c.normal).length(), 1e-4f);
    }
}

TEST(ShapeSweepTest, BoxesOutsideTheWindowOrBesideThePathDoNotMeet) {
    ShapeSweep::Span span;
    // Reached at half the move: not within its first 40 %.
    EXPECT_FALSE(ShapeSweep::Boxes(Cube({0, 0, 0}), {4, 0, 0}, Cube({3, 0, 0}), 0, 0.4f, span));
    EXPECT_TRUE(ShapeSweep::Boxes(Cube({0, 0, 0}), {4, 0, 0}, Cube({3, 0, 0}), 0.4f, 0.6f, span));
    // Passing 0.01 beside it: met only when widened by more than that.
    const SweptShape beside = Cube({3, 1.01f, 0});
    EXPECT_FALSE(ShapeSweep::Boxes(Cube({0, 0, 0}), {4, 0, 0}, beside, 0, 1, span));
    ShapeSweep::Span wide;
    ASSERT_TRUE(ShapeSweep::Boxes(Cube({0, 0, 0}), {4, 0, 0}, beside, 0, 1, span, 0.02f, &wide));
    EXPECT_FALSE(span.Overlaps(0, 1)) << "the boxes themselves never touch";
    EXPECT_TRUE(wide.Overlaps(0, 1));
    EXPECT_LT(wide.enter, 0.5f);
    // Sliding along the face of the other, 0.2 apart: never.
    EXPECT_FALSE(ShapeSweep::Boxes(Cube({0, 1.2f, 0}), {6, 0, 0}, Cube({3, 0, 0}), 0, 1, span));
}

TEST(ShapeSweepTest, BoxSpansAgreeWithTheSimulationsDistanceForAnyPoseAndMove) {
    // Just inside each end of a span the boxes overlap, just outside they do
    // not: edge-to-edge meetings included, which only the cross axes catch.
    std::mt19937 random(7);
    std::uniform_real_distribution<float> unit(-1, 1);
    auto vec = [&](float scale) { return btVector3(unit(random), unit(random), unit(random)) * scale; };
    int checked = 0;
    for (int i = 0; i < 400; ++i) {
        const btTransform a = Pose(vec(1), unit(random) * 3, unit(random) * 3, unit(random) * 3);
        const btTransform b =
            Pose(vec(1) + btVector3(2.5f, 0, 0), unit(random) * 3, unit(random) * 3, unit(random) * 3);
        const SweptShape mover = SweptShape::Box(a, btVector3(0.2f, 0.1f, 0.6f) + vec(0.1f).absolute());
        const SweptShape other = SweptShape::Box(b, btVector3(0.4f, 0.7f, 0.3f) + vec(0.2f).absolute());
        const btVector3 motion = btVector3(5, 0, 0) + vec(2);
        ShapeSweep::Span span;
        if (!ShapeSweep::Boxes(mover, motion, other, -ShapeSweep::FOREVER, ShapeSweep::FOREVER, span)) {
            // Never meeting: not at the closest approach either.
            for (float t = -1; t <= 2; t += 0.05f) {
                btTransform at = a;
                at.setOrigin(a.getOrigin() + motion * t);
                EXPECT_GT(Distance(mover, at, other, b), -1e-4f) << "case " << i << " at " << t;
            }
            continue;
        }
        ++checked;
        const float step = 1e-3f;
        for (const float end : {span.enter, span.exit}) {
            const float outside = end == span.enter ? end - step : end + step;
            const float inside = end == span.enter ? end + step : end - step;
            btTransform in = a, out = a;
            in.setOrigin(a.getOrigin() + motion * inside);
            out.setOrigin(a.getOrigin() + motion * outside);
            EXPECT_LT(Distance(mover, in, other, b), 1e-4f) << "case " << i;
            EXPECT_GT(Distance(mover, out, other, b), -1e-4f) << "case " << i;
        }
    }
    EXPECT_GT(checked, 100) << "most of the random moves should meet";
}

TEST(ShapeSweepTest, SpheresMeetByTheirRoundShapeNotTheCubeAroundThem) {
    // A sphere passing a box's corner diagonally: its cube would clip the
    // corner, the sphere itself clears it by a little, or just touches.
    const SweptShape box = Cube({0, 0, 0});
    const btVector3 diagonal = btVector3(1, -1, 0).normalized();
    const btVector3 corner(0.5f, 0.5f, 0);
    for (const float gap : {0.05f, -0.05f}) {
        SCOPED_TRACE(gap);
        const btVector3 closest = corner + btVector3(1, 1, 0).normalized() * (0.3f + gap);
        const SweptShape ball = SweptShape::Sphere(closest - diagonal * 2, 0.3f);
        EXPECT_EQ(ShapeSweep::Meets(ball, diagonal * 4, box, 0, 0, 1), gap < 0);
        // The box moving past the resting ball: the same meeting, seen from the ball.
        EXPECT_EQ(ShapeSweep::Meets(Cube(diagonal * 2), -diagonal * 4, SweptShape::Sphere(closest, 0.3f), 0, 0, 1),
                  gap < 0);
    }
    // Two spheres passing 0.6 apart centre to centre, radii 0.3 and 0.25.
    const SweptShape a = SweptShape::Sphere({-2, 0.6f, 0}, 0.3f), b = SweptShape::Sphere({0, 0, 0}, 0.25f);
    EXPECT_FALSE(ShapeSweep::Meets(a, {4, 0, 0}, b, 0, 0, 1));
    EXPECT_TRUE(ShapeSweep::Meets(a, {4, 0, 0}, b, 0.06f, 0, 1));
    EXPECT_FALSE(ShapeSweep::Meets(a, {4, 0, 0}, b, 0.06f, 0.6f, 1)) << "passed by then";
}
