#include <gtest/gtest.h>
#include <algorithm>
#include <cmath>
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
    Vector3 min{std::numeric_limits<float>::max(), std::numeric_limits<float>::max(),
                std::numeric_limits<float>::max()};
    Vector3 max{-std::numeric_limits<float>::max(), -std::numeric_limits<float>::max(),
                -std::numeric_limits<float>::max()};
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
        // Alpha only says main surface or detail.
        for (const auto& v : m.vertices) ASSERT_TRUE(v.a == 0 || v.a == 255);
    }
}

// A material's colour must have something to paint on every object mesh,
// and the details must keep theirs (a red apple's leaf stays green).
TEST(ProceduralMeshesTest, ObjectMeshesHaveAMainSurfaceAndTheirDetailsKeepTheirColour) {
    for (std::string_view name : ProceduralMeshes::Names()) {
        if (name == "Floor" || name == "Backdrop") continue;
        SCOPED_TRACE(std::string(name));
        const MeshData m = Built(std::string(name));
        EXPECT_TRUE(std::any_of(m.vertices.begin(), m.vertices.end(), [](const auto& v) { return v.a == 255; }));
    }
    const MeshData apple = Built("Apple");
    EXPECT_TRUE(std::any_of(apple.vertices.begin(), apple.vertices.end(), [](const auto& v) {
        return v.a == 0 && v.g > v.r;
    })) << "a green leaf that no tint paints";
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

// The object's scale is the model's size: every object mesh fills the unit
// cube exactly (a flat one stays flat).
TEST(ProceduralMeshesTest, ObjectMeshesFillTheUnitCube) {
    for (std::string_view name : ProceduralMeshes::Names()) {
        if (name == "Floor" || name == "Backdrop") continue;
        SCOPED_TRACE(std::string(name));
        const Bounds b = BoundsOf(Built(std::string(name)));
        for (int axis = 0; axis < 3; ++axis) {
            if (name == "Quad" && axis == 2) {
                EXPECT_FLOAT_EQ(b.min[axis], 0);
                EXPECT_FLOAT_EQ(b.max[axis], 0);
                continue;
            }
            EXPECT_NEAR(b.min[axis], -0.5f, 1e-5f) << "axis " << axis;
            EXPECT_NEAR(b.max[axis], 0.5f, 1e-5f) << "axis " << axis;
        }
    }
}

// A cut half shows the inside where it was cut: the bottom of a top half,
// the top of a bottom half, in a colour of its own.
TEST(ProceduralMeshesTest, CutHalvesShowTheirInsideOnTheCutFace) {
    struct Case {
        const char* name;
        float cutY;
    };
    for (const Case& c :
         {Case{"AppleTop", -0.5f}, Case{"AppleBottom", 0.5f}, Case{"CarrotTop", -0.5f}, Case{"CarrotBottom", 0.5f}}) {
        SCOPED_TRACE(c.name);
        const MeshData m = Built(c.name);
        int onCut = 0;
        for (const auto& v : m.vertices)
            if (std::abs(v.y - c.cutY) < 1e-5f && v.a == 0) ++onCut;
        EXPECT_GT(onCut, 8);
    }
}
