#include "engine/backends/gl/FlatShadedMesh.h"
#include <cmath>
#include "engine/math/Vector3.h"

namespace engine {

namespace {

// Halvings of one source triangle at most, whatever its size: a bound on the
// work for absurd coordinates, far past what any mesh of this game needs.
constexpr int MAX_SPLITS = 16;

struct Corner {
    Vector3 p;
    std::uint8_t c[4];
};

struct Face {
    Corner v[3];
    int splits;
};

// Symmetric in a and b, so the two faces sharing an edge find the same midpoint.
Corner Midpoint(const Corner& a, const Corner& b) {
    Corner m{(a.p + b.p) * 0.5f, {}};
    for (int i = 0; i < 4; ++i) m.c[i] = static_cast<std::uint8_t>((a.c[i] + b.c[i] + 1) / 2);
    return m;
}

bool Finite(Vector3 p) { return std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z); }

// The index of the edge (from corner i to corner i + 1) longer than the limit and longest, or -1.
int EdgeToSplit(const Face& f, float limitSquared) {
    int edge = -1;
    float longest = limitSquared;
    for (int i = 0; i < 3; ++i) {
        const float length = (f.v[(i + 1) % 3].p - f.v[i].p).SqrMagnitude();
        if (length > longest) {
            longest = length;
            edge = i;
        }
    }
    return edge;
}

void Emit(const Face& f, Vector3 n, std::vector<FlatShadedMesh::Vertex>& out) {
    for (const Corner& c : f.v) out.push_back({c.p.x, c.p.y, c.p.z, n.x, n.y, n.z, c.c[0], c.c[1], c.c[2], c.c[3]});
}

} // namespace

void FlatShadedMesh::Build(const MeshData& mesh, std::vector<Vertex>& out, float maxEdge) {
    out.clear();
    out.reserve(mesh.indices.size());
    const bool split = std::isfinite(maxEdge) && maxEdge > 0;
    const float limitSquared = maxEdge * maxEdge;
    std::vector<Face> pending;
    auto corner = [&mesh](std::uint16_t i) {
        const MeshData::Vertex& v = mesh.vertices[i];
        return Corner{{v.x, v.y, v.z}, {v.r, v.g, v.b, v.a}};
    };
    for (std::size_t t = 0; t + 2 < mesh.indices.size(); t += 3) {
        const std::uint16_t i0 = mesh.indices[t], i1 = mesh.indices[t + 1], i2 = mesh.indices[t + 2];
        if (i0 >= mesh.vertices.size() || i1 >= mesh.vertices.size() || i2 >= mesh.vertices.size()) continue;
        const Face face{{corner(i0), corner(i1), corner(i2)}, 0};
        if (!Finite(face.v[0].p) || !Finite(face.v[1].p) || !Finite(face.v[2].p)) continue;
        const Vector3 cross = Vector3::Cross(face.v[1].p - face.v[0].p, face.v[2].p - face.v[0].p);
        const float area = cross.Magnitude();
        if (!(area > 1e-12f)) continue;
        // A front face runs counter-clockwise on screen, which in these
        // left-handed axes puts its cross product on the inner side.
        const Vector3 outward = cross / -area;
        pending.push_back(face);
        while (!pending.empty()) {
            const Face f = pending.back();
            pending.pop_back();
            const int edge = split && f.splits < MAX_SPLITS ? EdgeToSplit(f, limitSquared) : -1;
            if (edge < 0) {
                Emit(f, outward, out);
                continue;
            }
            const Corner& a = f.v[edge];
            const Corner& b = f.v[(edge + 1) % 3];
            const Corner& c = f.v[(edge + 2) % 3];
            const Corner m = Midpoint(a, b);
            // Both halves keep the face's winding.
            pending.push_back({{a, m, c}, f.splits + 1});
            pending.push_back({{m, b, c}, f.splits + 1});
        }
    }
}

} // namespace engine
