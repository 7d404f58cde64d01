#pragma once
#include <cstdint>
#include <vector>

namespace engine {

// A triangle mesh on the CPU, ready for upload: positions with a colour per
// vertex and 16-bit indices, three per triangle. Front faces wind
// counter-clockwise on screen. A vertex's alpha is not opacity: 255 marks
// the main surface, which a material's colour paints over, 0 a detail that
// keeps its colour. Normals are not stored: surfaces are shaded flat from
// their screen-space slopes.
struct MeshData {
    struct Vertex {
        float x = 0, y = 0, z = 0;
        std::uint8_t r = 255, g = 255, b = 255, a = 255;
    };
    static constexpr std::size_t MAX_VERTICES = 65535;

    std::vector<Vertex> vertices;
    std::vector<std::uint16_t> indices;

    std::size_t TriangleCount() const { return indices.size() / 3; }
};

} // namespace engine
