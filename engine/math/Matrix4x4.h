#pragma once
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/math/Vector4.h"

namespace engine {

// A 4x4 matrix stored column-major (element (row, col) at m[col * 4 + row]),
// acting on column vectors: M * p. The projections map the left-handed,
// y-up, +z-forward view space to clip space with x right, y up and depth
// -1 at the near plane and +1 at the far plane.
struct Matrix4x4 {
    float m[16] = {};

    static Matrix4x4 Zero() { return {}; }
    static Matrix4x4 Identity();
    static Matrix4x4 Translate(Vector3 t);
    static Matrix4x4 Rotate(Quaternion q);
    static Matrix4x4 Scale(Vector3 s);
    // Scales, then rotates, then translates.
    static Matrix4x4 TRS(Vector3 t, Quaternion q, Vector3 s);
    // Vertical field of view in degrees; the caller keeps aspect > 0, fov in (0, 180) and zNear != zFar.
    static Matrix4x4 Perspective(float fovDegrees, float aspect, float zNear, float zFar);
    // View-space box [left, right] x [bottom, top] x [zNear, zFar] onto the clip cube.
    static Matrix4x4 Orthographic(float left, float right, float bottom, float top, float zNear, float zFar);

    float operator()(int row, int col) const { return m[col * 4 + row]; }
    float& operator()(int row, int col) { return m[col * 4 + row]; }
    Vector4 GetColumn(int col) const { return {m[col * 4], m[col * 4 + 1], m[col * 4 + 2], m[col * 4 + 3]}; }
    Vector4 GetRow(int row) const { return {m[row], m[4 + row], m[8 + row], m[12 + row]}; }
    void SetColumn(int col, Vector4 v);

    Matrix4x4 operator*(const Matrix4x4& o) const;
    Vector4 operator*(Vector4 v) const;
    // Full projective transform: divides by w (unless w is 0).
    Vector3 MultiplyPoint(Vector3 p) const;
    // Affine transform (ignores the bottom row).
    Vector3 MultiplyPoint3x4(Vector3 p) const;
    // Direction transform: no translation.
    Vector3 MultiplyVector(Vector3 v) const;

    Matrix4x4 Transpose() const;
    float Determinant() const;
    // The inverse, computed in double precision; the zero matrix when singular.
    Matrix4x4 Inverse() const;
    bool operator==(const Matrix4x4& o) const;
};

} // namespace engine
