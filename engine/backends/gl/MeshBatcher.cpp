#include "engine/backends/gl/MeshBatcher.h"
#include <epoxy/gl.h>
#include <algorithm>
#include <cstddef>
#include "engine/render/MeshData.h"
#include "engine/render/MeshRegistry.h"

namespace engine {

namespace {
constexpr GLuint INSTANCE_ROW0 = 2, INSTANCE_TINT = 5;
constexpr std::size_t INITIAL_INSTANCES = 1024;
} // namespace

Result<void> MeshBatcher::Init() {
    Destroy();
    if (!UploadMeshes()) return Result<void>::Fail("[GlRenderer] Could not upload the meshes");
    glGenBuffers(1, &_instanceBuffer);
    glBindBuffer(GL_ARRAY_BUFFER, _instanceBuffer);
    _instanceCapacity = INITIAL_INSTANCES;
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(_instanceCapacity * sizeof(Instance)), nullptr,
                 GL_STREAM_DRAW);
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    _transparent.reserve(256);
    _upload.reserve(INITIAL_INSTANCES);
    if (glGetError() != GL_NO_ERROR) return Result<void>::Fail("[GlRenderer] Could not upload the meshes");
    return Result<void>::Ok();
}

bool MeshBatcher::UploadMeshes() {
    DeleteMeshes();
    for (const MeshRegistry::Entry& entry : MeshRegistry::Entries()) {
        const MeshData& data = entry.data;
        GpuMesh mesh;
        glGenVertexArrays(1, &mesh.vao);
        glGenBuffers(1, &mesh.vertexBuffer);
        glGenBuffers(1, &mesh.indexBuffer);
        glBindVertexArray(mesh.vao);
        glBindBuffer(GL_ARRAY_BUFFER, mesh.vertexBuffer);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.vertices.size() * sizeof(MeshData::Vertex)),
                     data.vertices.data(), GL_STATIC_DRAW);
        glEnableVertexAttribArray(0);
        glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(MeshData::Vertex), nullptr);
        glEnableVertexAttribArray(1);
        glVertexAttribPointer(1, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(MeshData::Vertex),
                              reinterpret_cast<const void*>(offsetof(MeshData::Vertex, r)));
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, mesh.indexBuffer);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.indices.size() * sizeof(std::uint16_t)),
                     data.indices.data(), GL_STATIC_DRAW);
        for (GLuint a = INSTANCE_ROW0; a <= INSTANCE_TINT; ++a) {
            glEnableVertexAttribArray(a);
            glVertexAttribDivisor(a, 1);
        }
        mesh.indexCount = static_cast<int>(data.indices.size());
        _byName.emplace(entry.name, static_cast<int>(_meshes.size()));
        _meshes.push_back(mesh);
    }
    glBindVertexArray(0);
    _opaque.resize(_meshes.size());
    for (auto& list : _opaque) list.reserve(64);
    _registryRevision = MeshRegistry::revision();
    return glGetError() == GL_NO_ERROR;
}

void MeshBatcher::DeleteMeshes() {
    for (GpuMesh& m : _meshes) {
        glDeleteVertexArrays(1, &m.vao);
        glDeleteBuffers(1, &m.vertexBuffer);
        glDeleteBuffers(1, &m.indexBuffer);
    }
    _meshes.clear();
    _byName.clear();
    for (auto& list : _opaque) list.clear();
}

void MeshBatcher::Destroy() {
    DeleteMeshes();
    _opaque.clear();
    _transparent.clear();
    if (_instanceBuffer != 0) glDeleteBuffers(1, &_instanceBuffer);
    _instanceBuffer = 0;
    _instanceCapacity = 0;
}

int MeshBatcher::Find(const std::string& name) {
    // Content registered after Init (or replaced) is uploaded here, before
    // anything of this pass holds a mesh index.
    if (_registryRevision != MeshRegistry::revision() && _instanceBuffer != 0) UploadMeshes();
    const auto it = _byName.find(name);
    return it == _byName.end() ? -1 : it->second;
}

MeshBatcher::Instance MeshBatcher::MakeInstance(const Matrix4x4& model, Color tint) {
    Instance inst{};
    for (int row = 0; row < 3; ++row)
        for (int col = 0; col < 4; ++col) inst.rows[row * 4 + col] = model(row, col);
    inst.tint[0] = tint.r;
    inst.tint[1] = tint.g;
    inst.tint[2] = tint.b;
    inst.tint[3] = tint.a;
    return inst;
}

void MeshBatcher::Clear() {
    for (auto& list : _opaque) list.clear();
    _transparent.clear();
}

void MeshBatcher::Add(int mesh, const Instance& instance, bool transparent, float depth) {
    if (mesh < 0 || mesh >= static_cast<int>(_meshes.size())) return;
    if (transparent)
        _transparent.push_back({depth, mesh, instance});
    else
        _opaque[static_cast<std::size_t>(mesh)].push_back(instance);
}

void MeshBatcher::PointInstances(std::size_t first) const {
    const std::size_t base = first * sizeof(Instance);
    for (GLuint i = 0; i < 4; ++i)
        glVertexAttribPointer(INSTANCE_ROW0 + i, 4, GL_FLOAT, GL_FALSE, sizeof(Instance),
                              reinterpret_cast<const void*>(base + i * 4 * sizeof(float)));
}

void MeshBatcher::Draw(DrawStats& stats) {
    _upload.clear();
    for (const auto& list : _opaque) _upload.insert(_upload.end(), list.begin(), list.end());
    std::sort(_transparent.begin(), _transparent.end(),
              [](const Transparent& a, const Transparent& b) { return a.depth > b.depth; });
    for (const Transparent& t : _transparent) _upload.push_back(t.instance);
    if (_upload.empty()) return;

    glBindBuffer(GL_ARRAY_BUFFER, _instanceBuffer);
    if (_upload.size() > _instanceCapacity) {
        while (_instanceCapacity < _upload.size()) _instanceCapacity *= 2;
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(_instanceCapacity * sizeof(Instance)), nullptr,
                     GL_STREAM_DRAW);
    } else {
        // Orphan last frame's storage so the driver need not wait for it.
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(_instanceCapacity * sizeof(Instance)), nullptr,
                     GL_STREAM_DRAW);
    }
    glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(_upload.size() * sizeof(Instance)), _upload.data());

    auto draw = [&](int mesh, std::size_t first, std::size_t count) {
        const GpuMesh& m = _meshes[static_cast<std::size_t>(mesh)];
        if (m.indexCount == 0 || count == 0) return;
        glBindVertexArray(m.vao);
        PointInstances(first);
        glDrawElementsInstanced(GL_TRIANGLES, m.indexCount, GL_UNSIGNED_SHORT, nullptr, static_cast<GLsizei>(count));
        ++stats.drawCalls;
        stats.triangles += m.indexCount / 3 * static_cast<int>(count);
        stats.meshInstances += static_cast<int>(count);
    };

    std::size_t first = 0;
    for (std::size_t k = 0; k < _opaque.size(); ++k) {
        draw(static_cast<int>(k), first, _opaque[k].size());
        first += _opaque[k].size();
    }
    if (!_transparent.empty()) {
        glEnable(GL_BLEND);
        glDepthMask(GL_FALSE);
        std::size_t run = 0;
        for (std::size_t i = 1; i <= _transparent.size(); ++i) {
            if (i < _transparent.size() && _transparent[i].mesh == _transparent[run].mesh) continue;
            draw(_transparent[run].mesh, first + run, i - run);
            run = i;
        }
        glDepthMask(GL_TRUE);
        glDisable(GL_BLEND);
    }
    glBindVertexArray(0);
}

} // namespace engine
