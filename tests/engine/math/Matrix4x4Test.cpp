/*
 * Pins down the conventions of the matrix type: how elements are stored, in which order products
 * and TRS apply, what an inverse gives for a singular matrix, and where projections put the near
 * and far planes. Values that come out exactly are compared with equality, while results of
 * trigonometry or longer arithmetic go through a tolerance.
 */
#include "engine/math/Matrix4x4.h"

#include <gtest/gtest.h>
#include <cmath>

namespace {

using engine::Matrix4x4;
using engine::Quaternion;
using engine::Vector3;
using engine::Vector4;

void ExpectNear(Vector3 actual, Vector3 expected, float tolerance = 1e-4f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

void ExpectIdentity(const Matrix4x4& m, float tolerance = 1e-5f) {
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c) EXPECT_NEAR(m(r, c), r == c ? 1.0f : 0.0f, tolerance) << "at " << r << "," << c;
}

TEST(Matrix4x4Test, StorageIsColumnMajorWithTranslationInTheLastColumn) {
    const Matrix4x4 t = Matrix4x4::Translate({1, 2, 3});
    // An element sits at column * 4 + row, so the x translation in row 0 of column 3 is at 3 * 4 +
    // 0 = 12.
    EXPECT_EQ(t.m[12], 1);
    EXPECT_EQ(t.m[13], 2);
    EXPECT_EQ(t.m[14], 3);
    EXPECT_EQ(t(0, 3), 1);
    EXPECT_EQ(t.GetColumn(3), Vector4(1, 2, 3, 1));
    EXPECT_EQ(t.GetRow(0), Vector4(1, 0, 0, 1));
}

TEST(Matrix4x4Test, TrsScalesThenRotatesThenTranslates) {
    const Quaternion q = Quaternion::Euler(10, 90, 0);
    const Matrix4x4 m = Matrix4x4::TRS({5, 0, -2}, q, {2, 3, 4});
    const Vector3 p{1, 1, 1};
    // The point is all ones, so scaling gives exactly 2, 3, 4; that is then rotated, and the
    // translation is added last.
    ExpectNear(m.MultiplyPoint3x4(p), Vector3{5, 0, -2} + q * Vector3{2, 3, 4});
    ExpectNear(m.MultiplyPoint(p), m.MultiplyPoint3x4(p));
    // A direction takes the scale and rotation but not the translation.
    ExpectNear(m.MultiplyVector(p), q * Vector3{2, 3, 4});
    // The product applies the right-hand matrix first.
    const Matrix4x4 composed = Matrix4x4::Translate({5, 0, -2}) * Matrix4x4::Rotate(q) * Matrix4x4::Scale({2, 3, 4});
    for (int i = 0; i < 16; ++i) EXPECT_NEAR(composed.m[i], m.m[i], 1e-5f);
}

TEST(Matrix4x4Test, PositiveYawTurnsForwardTowardRight) {
    ExpectNear(Matrix4x4::Rotate(Quaternion::Euler(0, 90, 0)).MultiplyVector({0, 0, 1}), {1, 0, 0});
}

TEST(Matrix4x4Test, InverseUndoesTheMatrix) {
    const Matrix4x4 cases[] = {
        Matrix4x4::TRS({3, -4, 7}, Quaternion::Euler(30, -60, 15), {2, 0.5f, 3}),
        Matrix4x4::Perspective(60, 0.46f, 0.3f, 1000),
        Matrix4x4::Orthographic(-2, 6, -5, 5, 0.3f, 1000),
    };
    for (const Matrix4x4& m : cases) {
        // Both orders are checked, with a looser tolerance than the helper's default because the
        // inverse and the product each add float rounding.
        ExpectIdentity(m * m.Inverse(), 1e-4f);
        ExpectIdentity(m.Inverse() * m, 1e-4f);
    }
}

TEST(Matrix4x4Test, SingularMatrixHasZeroInverseAndDeterminant) {
    // A zero scale on y flattens space, so the determinant is 1 * 0 * 1 = 0 and no inverse exists;
    // callers get the zero matrix back and can test for it.
    const Matrix4x4 flat = Matrix4x4::Scale({1, 0, 1});
    EXPECT_EQ(flat.Determinant(), 0);
    EXPECT_EQ(flat.Inverse(), Matrix4x4::Zero());
    EXPECT_FLOAT_EQ(Matrix4x4::Scale({2, 3, 4}).Determinant(), 24);
}

TEST(Matrix4x4Test, ProjectionsMapNearAndFarToTheClipDepthRange) {
    struct Case {
        const char* name;
        Matrix4x4 projection;
        float halfWidthAtTen, halfHeightAtTen;
    };
    // The tangent of half the 60 degree field of view. At depth 10 the view reaches 10 * 0.577 =
    // 5.77 up and, with an aspect of 2, 11.55 sideways.
    const float tan30 = std::tan(30.0f * 3.14159265f / 180.0f);
    const Case cases[] = {
        {"perspective", Matrix4x4::Perspective(60, 2, 0.5f, 100), 10 * tan30 * 2, 10 * tan30},
        {"orthographic", Matrix4x4::Orthographic(-8, 8, -4, 4, 0.5f, 100), 8, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The camera looks along positive z: the near plane maps to depth -1 and the far plane to
        // 1.
        EXPECT_NEAR(c.projection.MultiplyPoint({0, 0, 0.5f}).z, -1, 1e-5f);
        EXPECT_NEAR(c.projection.MultiplyPoint({0, 0, 100}).z, 1, 1e-4f);
        const Vector3 corner = c.projection.MultiplyPoint({c.halfWidthAtTen, c.halfHeightAtTen, 10});
        EXPECT_NEAR(corner.x, 1, 1e-5f);
        EXPECT_NEAR(corner.y, 1, 1e-5f);
        EXPECT_NEAR(c.projection.MultiplyPoint({-c.halfWidthAtTen, 0, 10}).x, -1, 1e-5f);
    }
}

} // namespace
