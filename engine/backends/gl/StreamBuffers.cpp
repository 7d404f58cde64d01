/*
 * Init records the vertex layout and index buffer in a vertex array, and Draw refills both buffers
 * and draws through it in one indexed call. The capacities carry over from draw to draw until
 * Destroy resets them. Init destroys what it made before, so it can be called again.
 */
#include "engine/backends/gl/StreamBuffers.h"
#include "engine/backends/gl/GlApi.h"
#include <algorithm>

namespace engine {

void StreamBuffers::Init(std::span<const Attribute> layout, std::size_t stride) {
    Destroy();
    glGenVertexArrays(1, &_vao);
    glGenBuffers(1, &_vertexBuffer);
    glGenBuffers(1, &_indexBuffer);
    glBindVertexArray(_vao);
    glBindBuffer(GL_ARRAY_BUFFER, _vertexBuffer);
    for (const Attribute& a : layout) {
        glEnableVertexAttribArray(a.location);
        glVertexAttribPointer(a.location, a.components, a.type, a.normalized ? GL_TRUE : GL_FALSE,
                              static_cast<GLsizei>(stride), reinterpret_cast<const void*>(a.offset));
    }
    // The index buffer binding is stored in the vertex array, so it is made while _vao is bound,
    // and Draw need not repeat it.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, _indexBuffer);
    glBindVertexArray(0);
}

void StreamBuffers::Destroy() {
    if (_vao != 0) glDeleteVertexArrays(1, &_vao);
    if (_vertexBuffer != 0) glDeleteBuffers(1, &_vertexBuffer);
    if (_indexBuffer != 0) glDeleteBuffers(1, &_indexBuffer);
    _vao = _vertexBuffer = _indexBuffer = 0;
    _vertexCapacity = _indexCapacity = 0;
}

void StreamBuffers::Draw(const void* vertices, std::size_t vertexBytes, std::span<const std::uint32_t> indices) {
    if (indices.empty()) return;
    glBindVertexArray(_vao);
    // Unlike the index buffer, this binding is not part of the vertex array, and the uploads below
    // go to whatever is bound.
    glBindBuffer(GL_ARRAY_BUFFER, _vertexBuffer);
    const std::size_t ibytes = indices.size_bytes();
    // With a capacity of 1000 bytes, 1200 bytes grow it to 2000 and 5000 bytes to 5000.
    if (vertexBytes > _vertexCapacity) _vertexCapacity = std::max<std::size_t>(vertexBytes, _vertexCapacity * 2);
    if (ibytes > _indexCapacity) _indexCapacity = std::max<std::size_t>(ibytes, _indexCapacity * 2);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(_vertexCapacity), nullptr, GL_STREAM_DRAW);
    glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(vertexBytes), vertices);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(_indexCapacity), nullptr, GL_STREAM_DRAW);
    glBufferSubData(GL_ELEMENT_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(ibytes), indices.data());
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(indices.size()), GL_UNSIGNED_INT, nullptr);
    glBindVertexArray(0);
}

} // namespace engine
