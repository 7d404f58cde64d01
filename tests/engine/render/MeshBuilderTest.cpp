/*
 * Builds boxes and ellipsoids into a MeshData and judges the result by geometry rather than by
 * vertex lists. The signed volume gives both size and winding in one number, so a shape turned
 * inside out shows as a wrong sign. The last test fills a mesh to its limit to see that a refused
 * shape leaves nothing behind.
 */
#include <gtest/gtest.h>
#include <vector>
#include "engine/render/MeshBuilder.h"

using engine::Color;
using engine::MeshBuilder;
using engine::MeshData;
using engine::Quaternion;
using engine::Vector3;

namespace {

// Signed volume: positive when every face's cross product points inwards,
// the front-face rule of the backend.
float InwardVolume(const MeshData& m) {
    double volume = 0;
    for (std::size_t t = 0; t < m.indices.size(); t += 3) {
        auto p = [&](std::size_t i) {
            const auto& v = m.vertices[m.indices[i]];
            return Vector3{v.x, v.y, v.z};
        };
        // Each triangle forms a tetrahedron with the origin, whose volume is a sixth of this
        // product. On a closed mesh the parts outside the shape cancel, so the shape need not
        // contain the origin. Subtracting makes inward cross products count as positive.
        volume -= Vector3::Dot(p(t), Vector3::Cross(p(t + 1), p(t + 2)));
    }
    return static_cast<float>(volume / 6.0);
}

} // namespace

TEST(MeshBuilderTest, ShapesKeepTheirOuterSideInFrontUnderAnyPose) {
    struct Case {
        const char* what;
        Quaternion rotation;
        Vector3 scale;
    };
    const Case cases[] = {
        {"plain", Quaternion::Identity(), {1, 1, 1}},
        {"turned and stretched", Quaternion::Euler(30, 60, 10), {2, 0.5f, 1}},
        {"mirrored in x", Quaternion::Identity(), {-1, 1, 1}},
        {"mirrored twice", Quaternion::Euler(0, 90, 0), {-1, -1, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        MeshData m;
        MeshBuilder b(m);
        b.SetPose({3, 1, 2}, c.rotation, c.scale);
        b.Box({0, 0, 0}, {1, 2, 3});
        // The box holds 1 * 2 * 3 = 6. Scale signs are dropped because a mirrored box must still
        // come out positive: without reversed winding, a single mirrored axis would give -6.
        const float expected = 6.0f * std::abs(c.scale.x * c.scale.y * c.scale.z);
        EXPECT_NEAR(InwardVolume(m), expected, 1e-3f);
    }
}

TEST(MeshBuilderTest, CutEllipsoidIsClosedByItsCapInTheCapColour) {
    MeshData m;
    MeshBuilder b(m);
    b.SetColor(Color::Red());
    b.Ellipsoid({0, 0, 0}, {1, 1, 1}, 6, 12, 0, 1, Color::Blue());
    // A closed half sphere: a positive volume a little under 2/3 pi.
    EXPECT_GT(InwardVolume(m), 1.8f);
    EXPECT_LT(InwardVolume(m), 2.1f);
    int blue = 0;
    for (const auto& v : m.vertices) {
        // Only the cap is blue, and it must lie flat on the cut at y = 0.
        if (v.b == 255 && v.r == 0) {
            ++blue;
            EXPECT_NEAR(v.y, 0, 1e-5f);
        }
    }
    EXPECT_GT(blue, 0);
}

TEST(MeshBuilderTest, ShapesPastTheVertexLimitAreDroppedWhole) {
    MeshData m;
    MeshBuilder b(m);
    int boxes = 0;
    while (b.overflowed() == 0) {
        b.Box({0, 0, 0}, {1, 1, 1});
        ++boxes;
    }
    EXPECT_LE(m.vertices.size(), MeshData::MAX_VERTICES);
    // Every index still points at a vertex, and no box is half there.
    for (std::uint16_t i : m.indices) ASSERT_LT(i, m.vertices.size());
    EXPECT_EQ(m.indices.size() % 36, 0u);
    // The loop ends on the first refused box, which was counted but not stored, hence boxes - 1. A
    // stored box has 12 triangles, or 36 indices.
    EXPECT_EQ(m.TriangleCount(), static_cast<std::size_t>(boxes - 1) * 12);
}
