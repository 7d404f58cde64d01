#include "engine/backends/gl/CanvasBatcher.h"
#include <epoxy/gl.h>
#include <algorithm>
#include <cstddef>

namespace engine {

namespace {
std::uint8_t Channel(float v) {
    v = v > 0 ? (v < 1 ? v : 1) : 0;
    return static_cast<std::uint8_t>(v * 255.0f + 0.5f);
}
} // namespace

void CanvasBatcher::Init() {
    Destroy();
    glGenVertexArrays(1, &_vao);
    glGenBuffers(1, &_vertexBuffer);
    glGenBuffers(1, &_indexBuffer);
    glBindVertexArray(_vao);
    glBindBuffer(GL_ARRAY_BUFFER, _vertexBuffer);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex), nullptr);
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<const void*>(offsetof(Vertex, u)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(Vertex), reinterpret_cast<const void*>(offsetof(Vertex, r)));
    glEnableVertexAttribArray(3);
    glVertexAttribPointer(3, 2, GL_UNSIGNED_BYTE, GL_FALSE, sizeof(Vertex),
                          reinterpret_cast<const void*>(offsetof(Vertex, mode)));
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, _indexBuffer);
    glBindVertexArray(0);
    _vertices.reserve(4096);
    _indices.reserve(6144);
}

void CanvasBatcher::Destroy() {
    if (_vao != 0) glDeleteVertexArrays(1, &_vao);
    if (_vertexBuffer != 0) glDeleteBuffers(1, &_vertexBuffer);
    if (_indexBuffer != 0) glDeleteBuffers(1, &_indexBuffer);
    _vao = _vertexBuffer = _indexBuffer = 0;
    _vertexCapacity = _indexCapacity = 0;
}

void CanvasBatcher::Begin() {
    _vertices.clear();
    _indices.clear();
}

std::uint32_t CanvasBatcher::Push(Vector2 p, Vector2 uv, Color c, Mode mode, int page) {
    _vertices.push_back({p.x, p.y, uv.x, uv.y, Channel(c.r), Channel(c.g), Channel(c.b), Channel(c.a),
                         static_cast<std::uint8_t>(mode), static_cast<std::uint8_t>(std::clamp(page, 0, 255)), 0, 0});
    return static_cast<std::uint32_t>(_vertices.size() - 1);
}

void CanvasBatcher::AddQuad(const Vector2 (&corners)[4], const Vector2 (&uvs)[4], Color color, Mode mode, int page) {
    const std::uint32_t a = Push(corners[0], uvs[0], color, mode, page);
    for (int i = 1; i < 4; ++i) Push(corners[i], uvs[i], color, mode, page);
    _indices.insert(_indices.end(), {a, a + 1, a + 2, a, a + 2, a + 3});
}

void CanvasBatcher::AddTriangle(const Vector2 (&corners)[3], const Vector2 (&uvs)[3], Color color, Mode mode) {
    const std::uint32_t i = Push(corners[0], uvs[0], color, mode, 0);
    Push(corners[1], uvs[1], color, mode, 0);
    Push(corners[2], uvs[2], color, mode, 0);
    _indices.insert(_indices.end(), {i, i + 1, i + 2});
}

void CanvasBatcher::Draw(DrawStats& stats) {
    if (_indices.empty()) return;
    glBindVertexArray(_vao);
    glBindBuffer(GL_ARRAY_BUFFER, _vertexBuffer);
    const std::size_t vbytes = _vertices.size() * sizeof(Vertex), ibytes = _indices.size() * sizeof(std::uint32_t);
    if (vbytes > _vertexCapacity) _vertexCapacity = std::max<std::size_t>(vbytes, _vertexCapacity * 2);
    if (ibytes > _indexCapacity) _indexCapacity = std::max<std::size_t>(ibytes, _indexCapacity * 2);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(_vertexCapacity), nullptr, GL_STREAM_DRAW);
    glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(vbytes), _vertices.data());
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(_indexCapacity), nullptr, GL_STREAM_DRAW);
    glBufferSubData(GL_ELEMENT_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(ibytes), _indices.data());
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(_indices.size()), GL_UNSIGNED_INT, nullptr);
    glBindVertexArray(0);
    ++stats.drawCalls;
    stats.triangles += static_cast<int>(_indices.size() / 3);
    stats.canvasQuads += static_cast<int>(_indices.size() / 6);
}

} // namespace engine
