#pragma once
#include <cstdint>
#include <vector>
#include "engine/render/MeshData.h"

namespace engine {

// A registry mesh laid out for flat shading in the vertex stage: every
// triangle has corners of its own carrying the face's outward normal, so
// the lighting and the fog are worked out once per corner instead of once
// per pixel. Triangles with an edge longer than MAX_EDGE (mesh units) are
// halved across their longest edge until none is, so fog, which varies with
// the distance from the eye and not linearly across a face, stays within
// 1 % of its per-pixel value on the large stage pieces (each extra
// triangle costs a software rasteriser about a microsecond).
// A halved edge is split at the same midpoints from both faces that share
// it, so no crack opens between them. Degenerate triangles are dropped.
class FlatShadedMesh {
public:
    static constexpr float MAX_EDGE = 32.0f;

    struct Vertex {
        float x, y, z;
        float nx, ny, nz;
        std::uint8_t r, g, b, a;
    };

    // Replaces `out` with the triangles of `mesh`, three vertices each.
    static void Build(const MeshData& mesh, std::vector<Vertex>& out, float maxEdge = MAX_EDGE);
};

} // namespace engine
