#include <gtest/gtest.h>
#include <algorithm>
#include <limits>
#include <string>
#include "engine/backends/gl/MeshData.h"
#include "engine/backends/gl/ProceduralMeshes.h"
#include "engine/math/Vector3.h"

using engine::MeshData;
using engine::ProceduralMeshes;
using engine::Vector3;

namespace {

struct Bounds {
    Vector3 min{std::numeric_limits<float>::max(), std::numeric_limits<float>::max(), std::numeric_limits<float>::max()};
    Vector3 max{-std::numeric_limits<float>::max(), -std::numeric_limits<float>::max(), -std::numeric_limits<float>::max()};
};

Bounds BoundsOf(const MeshData& m) {
    Bounds b;
    for (const auto& v : m.vertices) {
        b.min = {std::min(b.min.x, v.x), std::min(b.min.y, v.y), std::min(b.min.z, v.z)};
        b.max = {std::max(b.max.x, v.x), std::max(b.max.y, v.y), std::max(b.max.z, v.z)};
    }
    return b;
}

Vector3 At(const MeshData& m, std::size_t index) {
    const auto& v = m.vertices[m.indices[index]];
    return {v.x, v.y, v.z};
}

MeshData Built(const std::string& name) {
    MeshData m;
    EXPECT_TRUE(ProceduralMeshes::Build(name, m)) << name;
    return m;
}

} // namespace

TEST(ProceduralMeshesTest, EveryNamedMeshIsAWellFormedTriangleList) {
    ASSERT_FALSE(ProceduralMeshes::Names().empty());
    for (std::string_view name : ProceduralMeshes::Names()) {
        SCOPED_TRACE(std::string(name));
        const MeshData m = Built(std::string(name));
        ASSERT_GT(m.TriangleCount(), 0u);
        EXPECT_EQ(m.indices.size() % 3, 0u);
        EXPECT_LE(m.vertices.size(), MeshData::MAX_VERTICES);
        for (std::uint16_t i : m.indices) ASSERT_LT(i, m.vertices.size());
        // Opaque everywhere: transparency comes from materials, not from the mesh.
        for (const auto& v : m.vertices) ASSERT_EQ(v.a, 255);
    }
}

TEST(ProceduralMeshesTest, UnknownNamesBuildNothingAndLeaveTheMeshEmpty) {
    MeshData m;
    ASSERT_TRUE(ProceduralMeshes::Build("Box", m));
    EXPECT_FALSE(ProceduralMeshes::Build("NoSuchMesh", m));
    EXPECT_FALSE(ProceduralMeshes::Build("", m));
    EXPECT_TRUE(m.vertices.empty());
    EXPECT_TRUE(m.indices.empty());
}

// Front faces wind counter-clockwise on screen, which with these left-handed
// axes puts each face's cross product on its inner side. On a convex mesh
// that means pointing towards the centre.
TEST(ProceduralMeshesTest, ConvexMeshesWindEveryFaceWithItsOuterSideInFront) {
    for (const char* name : {"Box", "Sphere", "Cylinder", "Brick", "Cube"}) {
        SCOPED_TRACE(name);
        const MeshData m = Built(name);
        const Bounds b = BoundsOf(m);
        const Vector3 centre = (b.min + b.max) * 0.5f;
        for (std::size_t t = 0; t < m.indices.size(); t += 3) {
            const Vector3 a = At(m, t), c1 = At(m, t + 1), c2 = At(m, t + 2);
            const Vector3 cross = Vector3::Cross(c1 - a, c2 - a);
            if (cross.SqrMagnitude() < 1e-12f) continue;
            const Vector3 mid = (a + c1 + c2) / 3.0f;
            ASSERT_LT(Vector3::Dot(cross, mid - centre), 0) << "triangle " << t / 3;
        }
    }
}

// Sizes the templates rely on: unit meshes are scaled to a collider's box,
// targets fit the boxes their templates give them.
TEST(ProceduralMeshesTest, MeshesFitTheBoxesTheirObjectsAreGiven) {
    struct Case {
        const char* name;
        Vector3 min, max;
    };
    const Case cases[] = {
        {"Box", {-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}},
        {"Obstacle", {-0.51f, -0.5f, -0.51f}, {0.5f, 0.5f, 0.5f}},
        {"Multiplier", {-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}},
        {"Goal", {-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}},
        {"Quad", {-0.5f, -0.5f, 0}, {0.5f, 0.5f, 0}},
        {"Coin", {-0.41f, -0.41f, -0.1f}, {0.41f, 0.41f, 0.1f}},
        {"Knife", {-0.15f, -0.06f, -0.45f}, {0.15f, 0.06f, 0.81f}},
        {"Apple", {-0.5f, -0.45f, -0.5f}, {0.5f, 0.65f, 0.5f}},
        {"Carrot", {-0.3f, -0.71f, -0.3f}, {0.3f, 1.2f, 0.3f}},
        {"SodaCan", {-0.29f, -0.51f, -0.29f}, {0.29f, 0.41f, 0.29f}},
        {"Baloon", {-0.46f, -1.7f, -0.46f}, {0.46f, 0.61f, 0.46f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Bounds b = BoundsOf(Built(c.name));
        for (int axis = 0; axis < 3; ++axis) {
            EXPECT_GE(b.min[axis], c.min[axis] - 1e-4f) << "axis " << axis;
            EXPECT_LE(b.max[axis], c.max[axis] + 1e-4f) << "axis " << axis;
        }
    }
}

// The halves sit on child objects offset from the target's centre; put back
// in the target's space they make up the whole and meet at the centre.
TEST(ProceduralMeshesTest, CutHalvesMeetAtTheTargetsCentreOnceMovedToTheirObjects) {
    struct Case {
        const char* top;
        const char* bottom;
        float offset;
    };
    for (const Case& c : {Case{"AppleTop", "AppleBottom", 0.15f}, Case{"CarrotTop", "CarrotBottom", 0.35f}}) {
        SCOPED_TRACE(c.top);
        const Bounds top = BoundsOf(Built(c.top)), bottom = BoundsOf(Built(c.bottom));
        EXPECT_NEAR(top.min.y + c.offset, 0, 1e-4f);
        EXPECT_NEAR(bottom.max.y - c.offset, 0, 1e-4f);
    }
    const Bounds can = BoundsOf(Built("SodaCan")), lid = BoundsOf(Built("SodaCanTop"));
    EXPECT_NEAR(lid.min.y + 0.45f, can.max.y, 1e-3f);
}
