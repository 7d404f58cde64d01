/*
 * Turns small meshes into flat-shaded vertex lists and checks the result by measuring it. The
 * output holds three vertices per triangle with no indices, so the tests walk it in threes and
 * work out areas, edges and winding from the positions. The third argument of Build caps edge
 * length, and the split test also compares each corner with every edge to find cracks.
 */
#include <gtest/gtest.h>
#include <cmath>
#include <vector>
#include "engine/backends/gl/FlatShadedMesh.h"
#include "engine/math/Vector3.h"
#include "engine/render/MeshBuilder.h"

using namespace engine;

namespace {

using Vertex = FlatShadedMesh::Vertex;

Vector3 At(const Vertex& v) { return {v.x, v.y, v.z}; }
Vector3 NormalOf(const Vertex& v) { return {v.nx, v.ny, v.nz}; }

// Half the length of the cross product of two sides is a triangle's area. Winding does not affect
// it, so gaps lower the sum and overlaps raise it.
float AreaOf(const std::vector<Vertex>& out) {
    float area = 0;
    // Adding to `i` avoids `size() - 2`, which would wrap round on an empty list.
    for (std::size_t i = 0; i + 2 < out.size(); i += 3)
        area += Vector3::Cross(At(out[i + 1]) - At(out[i]), At(out[i + 2]) - At(out[i])).Magnitude() * 0.5f;
    return area;
}

// True when `p` lies on the segment a-b strictly between its ends.
bool InsideEdge(Vector3 p, Vector3 a, Vector3 b) {
    const Vector3 ab = b - a, ap = p - a;
    // An edge of no length makes this 0/0; the NaN fails each comparison below, so the answer is
    // false.
    const float t = Vector3::Dot(ap, ab) / ab.SqrMagnitude();
    // Shared corners are allowed, so both ends are left out.
    if (t <= 1e-4f || t >= 1 - 1e-4f) return false;
    return (ap - ab * t).SqrMagnitude() < 1e-8f;
}

// A plain function pointer takes only lambdas that capture nothing.
MeshData Built(void (*build)(MeshBuilder&)) {
    MeshData mesh;
    MeshBuilder builder(mesh);
    build(builder);
    return mesh;
}

} // namespace

TEST(FlatShadedMeshTest, EveryCornerCarriesItsFacesOutwardNormalAndColour) {
    const MeshData box = Built([](MeshBuilder& b) {
        b.SetColor(Color{1, 0.5f, 0}, true);
        b.Box(Vector3::Zero(), Vector3::One());
    });
    std::vector<Vertex> out;
    FlatShadedMesh::Build(box, out);
    ASSERT_EQ(out.size(), box.indices.size());
    for (std::size_t i = 0; i < out.size(); i += 3) {
        const Vector3 n = NormalOf(out[i]);
        const Vector3 centre = (At(out[i]) + At(out[i + 1]) + At(out[i + 2])) / 3.0f;
        EXPECT_NEAR(n.Magnitude(), 1, 1e-5f);
        // Each triangle of a unit box at the origin lies in a plane 0.5 from it; an inward normal
        // would give -0.5.
        EXPECT_NEAR(Vector3::Dot(n, centre), 0.5f, 1e-5f) << "a box face's normal points away from the centre";
        for (int c = 0; c < 3; ++c) {
            EXPECT_EQ(NormalOf(out[i + c]), n) << "flat: one normal per face";
            EXPECT_EQ(out[i + c].r, 255);
            // 0.5 * 255 is 127.5, rounded up.
            EXPECT_EQ(out[i + c].g, 128);
            EXPECT_EQ(out[i + c].a, 255) << "the main-surface mark stays";
        }
    }
}

TEST(FlatShadedMeshTest, LongFacesAreSplitWithoutCracksAndKeepTheirShapeAndWinding) {
    // A wall 100 x 10 as two triangles sharing a long diagonal, and a sliver sharing its top edge.
    MeshData wall;
    for (Vector3 p : {Vector3{0, 0, 0}, Vector3{100, 0, 0}, Vector3{100, 10, 0}, Vector3{0, 10, 0}})
        wall.vertices.push_back({p.x, p.y, p.z, 10, 20, 30, 255});
    wall.vertices.push_back({50, 30, 0, 200, 100, 0, 0});
    // All three triangles wind alike: their cross products point to -z.
    wall.indices = {0, 2, 1, 0, 3, 2, 3, 4, 2};
    std::vector<Vertex> out;
    FlatShadedMesh::Build(wall, out, 8);

    ASSERT_GT(out.size(), wall.indices.size());
    EXPECT_NEAR(AreaOf(out), 100 * 10 + 100 * 20 / 2, 0.5f);
    for (std::size_t i = 0; i < out.size(); i += 3) {
        for (int e = 0; e < 3; ++e) EXPECT_LE((At(out[i + (e + 1) % 3]) - At(out[i + e])).Magnitude(), 8.0f + 1e-4f);
        const Vector3 cross = Vector3::Cross(At(out[i + 1]) - At(out[i]), At(out[i + 2]) - At(out[i]));
        EXPECT_LT(Vector3::Dot(cross, NormalOf(out[i])), 0) << "the halves wind as the face did";
    }
    // No corner of one piece lies inside an edge of another: that would open a crack.
    for (const Vertex& v : out)
        for (std::size_t i = 0; i < out.size(); i += 3)
            for (int e = 0; e < 3; ++e)
                ASSERT_FALSE(InsideEdge(At(v), At(out[i + e]), At(out[i + (e + 1) % 3])))
                    << "T-junction at " << v.x << ", " << v.y;
}

TEST(FlatShadedMeshTest, DegenerateBrokenAndNonFiniteTrianglesAreDropped) {
    MeshData mesh;
    mesh.vertices = {{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {0, 1, 0}, {std::nanf(""), 0, 0}, {INFINITY, 1, 0}};
    // A line, an index past the end, a NaN corner, an infinite one, and one good triangle.
    mesh.indices = {0, 1, 2, 0, 1, 9, 4, 1, 3, 5, 1, 3, 0, 3, 1};
    std::vector<Vertex> out;
    FlatShadedMesh::Build(mesh, out, 1);
    // The legs are 1 long, which the limit allows; the long side of 1.414 is cut into two of
    // 0.707.
    EXPECT_EQ(out.size(), 6u) << "only the good triangle, halved across its long side";
    EXPECT_NEAR(AreaOf(out), 0.5f, 1e-5f);
}
