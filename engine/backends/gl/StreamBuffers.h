#pragma once
#include <cstddef>
#include <cstdint>
#include <span>

namespace engine {

// A vertex array over one vertex buffer and one 32-bit index buffer that are refilled every frame. Each
// draw gives the buffers fresh storage of the largest size seen so far (at least doubling when it grows),
// so a frame never waits for the previous one's draw. Needs a current context for Init, Draw and Destroy.
class StreamBuffers {
public:
    // One vertex attribute: shader location, component count, GL component type, whether integers are
    // read as 0..1, and its byte offset in the vertex.
    struct Attribute {
        unsigned int location;
        int components;
        unsigned int type;
        bool normalized;
        std::size_t offset;
    };

    StreamBuffers() = default;
    StreamBuffers(const StreamBuffers&) = delete;
    StreamBuffers& operator=(const StreamBuffers&) = delete;

    // Makes the vertex array and its buffers for vertices of `stride` bytes laid out as `layout`.
    void Init(std::span<const Attribute> layout, std::size_t stride);
    void Destroy();
    // Uploads the frame's vertices and indices and draws them as triangles with the current program and state.
    void Draw(const void* vertices, std::size_t vertexBytes, std::span<const std::uint32_t> indices);

private:
    unsigned int _vao = 0, _vertexBuffer = 0, _indexBuffer = 0;
    std::size_t _vertexCapacity = 0, _indexCapacity = 0;
};

} // namespace engine
