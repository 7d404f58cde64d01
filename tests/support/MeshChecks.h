#pragma once
#include <gtest/gtest.h>
#include <algorithm>
#include <limits>
#include "engine/math/Vector3.h"
#include "engine/render/MeshData.h"

// Checks on built meshes shared by the engine's and the game's mesh tests.
namespace meshcheck {

struct Bounds {
    engine::Vector3 min{std::numeric_limits<float>::max(), std::numeric_limits<float>::max(),
                        std::numeric_limits<float>::max()};
    engine::Vector3 max{-std::numeric_limits<float>::max(), -std::numeric_limits<float>::max(),
                        -std::numeric_limits<float>::max()};
};

inline Bounds BoundsOf(const engine::MeshData& m) {
    Bounds b;
    for (const auto& v : m.vertices) {
        b.min = {std::min(b.min.x, v.x), std::min(b.min.y, v.y), std::min(b.min.z, v.z)};
        b.max = {std::max(b.max.x, v.x), std::max(b.max.y, v.y), std::max(b.max.z, v.z)};
    }
    return b;
}

// A well-formed triangle list within the 16-bit limit whose alpha only says
// main surface (255) or detail (0).
inline ::testing::AssertionResult WellFormed(const engine::MeshData& m) {
    if (m.TriangleCount() == 0 || m.indices.size() % 3 != 0)
        return ::testing::AssertionFailure() << m.indices.size() << " indices are no triangle list";
    if (m.vertices.size() > engine::MeshData::MAX_VERTICES)
        return ::testing::AssertionFailure() << m.vertices.size() << " vertices";
    for (std::uint16_t i : m.indices)
        if (i >= m.vertices.size()) return ::testing::AssertionFailure() << "index " << i << " past the vertices";
    for (const auto& v : m.vertices)
        if (v.a != 0 && v.a != 255) return ::testing::AssertionFailure() << "alpha " << int(v.a);
    return ::testing::AssertionSuccess();
}

// Front faces wind counter-clockwise on screen, which with these left-handed
// axes puts each face's cross product on its inner side. On a convex mesh
// that means pointing towards the centre.
inline ::testing::AssertionResult WindsOutward(const engine::MeshData& m) {
    auto at = [&](std::size_t index) {
        const auto& v = m.vertices[m.indices[index]];
        return engine::Vector3{v.x, v.y, v.z};
    };
    const Bounds b = BoundsOf(m);
    const engine::Vector3 centre = (b.min + b.max) * 0.5f;
    for (std::size_t t = 0; t + 2 < m.indices.size(); t += 3) {
        const engine::Vector3 a = at(t), c1 = at(t + 1), c2 = at(t + 2);
        const engine::Vector3 cross = engine::Vector3::Cross(c1 - a, c2 - a);
        if (cross.SqrMagnitude() < 1e-12f) continue;
        const engine::Vector3 mid = (a + c1 + c2) / 3.0f;
        if (engine::Vector3::Dot(cross, mid - centre) >= 0)
            return ::testing::AssertionFailure() << "triangle " << t / 3 << " faces inwards";
    }
    return ::testing::AssertionSuccess();
}

// Fills -0.5..0.5 on each axis, except the flat axes given (which stay at 0).
inline ::testing::AssertionResult FillsTheUnitCube(const engine::MeshData& m, bool flatZ = false) {
    const Bounds b = BoundsOf(m);
    for (int axis = 0; axis < 3; ++axis) {
        const float lo = flatZ && axis == 2 ? 0 : -0.5f, hi = flatZ && axis == 2 ? 0 : 0.5f;
        if (std::abs(b.min[axis] - lo) > 1e-5f || std::abs(b.max[axis] - hi) > 1e-5f)
            return ::testing::AssertionFailure()
                << "axis " << axis << " runs " << b.min[axis] << ".." << b.max[axis] << ", not " << lo << ".." << hi;
    }
    return ::testing::AssertionSuccess();
}

} // namespace meshcheck
