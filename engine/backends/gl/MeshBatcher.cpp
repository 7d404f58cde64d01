/*
 * Draws many copies of the registered meshes with few calls, by instancing. Two kinds of index are
 * in play: callers hold a mesh index, the position in the registry's entries, while sort keys hold
 * an index into the GPU copies, one per distinct level of splitting. For each frame the order is
 * Clear, then Find and Add for each object, then Upload, which sorts the passes and fills one
 * shared instance buffer, then DrawPass for each pass. Find may rebuild all meshes and drop the
 * instances added so far, so a mesh index must not be kept across a registry change.
 */
#include "engine/backends/gl/MeshBatcher.h"
#include "engine/backends/gl/GlApi.h"
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <limits>
#include "engine/backends/gl/FlatShadedMesh.h"
#include "engine/render/MeshRegistry.h"

namespace engine {

namespace {
// These must match the locations in GlShaders::MESH_VERTEX; the three model rows take 2, 3 and 4.
constexpr GLuint VERTEX_POSITION = 0, VERTEX_COLOR = 1, INSTANCE_ROW0 = 2, INSTANCE_TINT = 5, VERTEX_NORMAL = 6,
                 INSTANCE_CHECKER = 7;
constexpr std::size_t INITIAL_INSTANCES = 1024;

// Returns the centre and half size of the bounding box: x from -1 to 3 gives centre 1 and half
// size 2. A mesh without vertices gives a default Extent.
MeshBatcher::Extent ExtentOf(const MeshData& mesh) {
    if (mesh.vertices.empty()) return {};
    Vector3 lo{mesh.vertices[0].x, mesh.vertices[0].y, mesh.vertices[0].z}, hi = lo;
    for (const MeshData::Vertex& v : mesh.vertices) {
        lo = {std::min(lo.x, v.x), std::min(lo.y, v.y), std::min(lo.z, v.z)};
        hi = {std::max(hi.x, v.x), std::max(hi.y, v.y), std::max(hi.z, v.z)};
    }
    return {(lo + hi) * 0.5f, (hi - lo) * 0.5f};
}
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
    _instances.reserve(INITIAL_INSTANCES);
    for (auto& keys : _passes) keys.reserve(INITIAL_INSTANCES);
    _upload.reserve(INITIAL_INSTANCES);
    if (glGetError() != GL_NO_ERROR) return Result<void>::Fail("[GlRenderer] Could not upload the meshes");
    return Result<void>::Ok();
}

// Replaces every GPU copy with the registry's present content. Only level 0 is built here; finer
// levels wait until Add meets an instance large enough to need them. If two entries share a name,
// emplace keeps the first.
bool MeshBatcher::UploadMeshes() {
    DeleteMeshes();
    const auto& entries = MeshRegistry::Entries();
    for (std::size_t i = 0; i < entries.size(); ++i) {
        _byName.emplace(entries[i].name, static_cast<int>(i));
        _levels.emplace_back();
        // -1 marks a level not built yet.
        _levels.back().fill(-1);
        _extents.push_back(ExtentOf(entries[i].data));
        Variant(static_cast<int>(i), 0);
    }
    _registryRevision = MeshRegistry::revision();
    return glGetError() == GL_NO_ERROR;
}

// Returns the GPU copy of a mesh at a level, building it on first use. The recursion adds to
// _meshes but never to _levels, so the slot reference stays valid throughout.
int MeshBatcher::Variant(int mesh, int level) {
    int& slot = _levels[static_cast<std::size_t>(mesh)][static_cast<std::size_t>(level)];
    if (slot >= 0) return slot;
    // Made first, since making it refills the vertex list.
    const int coarser = level > 0 ? Variant(mesh, level - 1) : -1;
    // The longest allowed edge halves with each level: level 2 splits down to a quarter of
    // MAX_EDGE.
    FlatShadedMesh::Build(MeshRegistry::Entries()[static_cast<std::size_t>(mesh)].data, _vertices,
                          FlatShadedMesh::MAX_EDGE / static_cast<float>(1 << level));
    // Nothing split further than at the coarser level: share that copy.
    if (coarser >= 0 && _meshes[static_cast<std::size_t>(coarser)].vertexCount == static_cast<int>(_vertices.size()))
        return slot = coarser;
    GpuMesh gpu;
    glGenVertexArrays(1, &gpu.vao);
    glGenBuffers(1, &gpu.vertexBuffer);
    glBindVertexArray(gpu.vao);
    glBindBuffer(GL_ARRAY_BUFFER, gpu.vertexBuffer);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(_vertices.size() * sizeof(FlatShadedMesh::Vertex)),
                 _vertices.data(), GL_STATIC_DRAW);
    constexpr GLsizei STRIDE = sizeof(FlatShadedMesh::Vertex);
    glEnableVertexAttribArray(VERTEX_POSITION);
    glVertexAttribPointer(VERTEX_POSITION, 3, GL_FLOAT, GL_FALSE, STRIDE, nullptr);
    glEnableVertexAttribArray(VERTEX_COLOR);
    glVertexAttribPointer(VERTEX_COLOR, 4, GL_UNSIGNED_BYTE, GL_TRUE, STRIDE,
                          reinterpret_cast<const void*>(offsetof(FlatShadedMesh::Vertex, r)));
    glEnableVertexAttribArray(VERTEX_NORMAL);
    glVertexAttribPointer(VERTEX_NORMAL, 3, GL_FLOAT, GL_FALSE, STRIDE,
                          reinterpret_cast<const void*>(offsetof(FlatShadedMesh::Vertex, nx)));
    // These advance once per instance instead of once per vertex. Their pointers are left to
    // PointInstances, because they depend on where a run starts in the instance buffer.
    for (GLuint a : {INSTANCE_ROW0, INSTANCE_ROW0 + 1, INSTANCE_ROW0 + 2, INSTANCE_TINT, INSTANCE_CHECKER}) {
        glEnableVertexAttribArray(a);
        glVertexAttribDivisor(a, 1);
    }
    glBindVertexArray(0);
    gpu.vertexCount = static_cast<int>(_vertices.size());
    _meshes.push_back(gpu);
    // Keeps _nearest parallel to _meshes, since both are indexed by GPU copy.
    _nearest.push_back(std::numeric_limits<float>::infinity());
    return slot = static_cast<int>(_meshes.size() - 1);
}

int MeshBatcher::LevelFor(const Instance& instance) {
    // The longest of the model's axes: how far one mesh unit reaches in the world.
    float longest = 0;
    for (int axis = 0; axis < 3; ++axis) {
        // The rows are stored one after another, so an axis, being a column, is read at steps of
        // four.
        const float x = instance.rows[axis], y = instance.rows[4 + axis], z = instance.rows[8 + axis];
        longest = std::max(longest, x * x + y * y + z * z);
    }
    longest = std::sqrt(longest);
    // Picks the first level whose power of two reaches the scale, capped at the last level. A
    // scale of 1 or less stays at 0; a scale of 3 passes 1 and 2 and stops at 4, giving level 2,
    // where edges of a quarter MAX_EDGE span at most three quarters of it in the world.
    int level = 0;
    while (level + 1 < SPLIT_LEVELS && longest > static_cast<float>(1 << level)) ++level;
    return level;
}

void MeshBatcher::DeleteMeshes() {
    for (GpuMesh& m : _meshes) {
        glDeleteVertexArrays(1, &m.vao);
        glDeleteBuffers(1, &m.vertexBuffer);
    }
    _meshes.clear();
    _levels.clear();
    _extents.clear();
    _nearest.clear();
    _byName.clear();
    // Instances added so far name meshes that are gone.
    Clear();
}

void MeshBatcher::Destroy() {
    DeleteMeshes();
    if (_instanceBuffer != 0) glDeleteBuffers(1, &_instanceBuffer);
    _instanceBuffer = 0;
    _instanceCapacity = 0;
}

int MeshBatcher::Find(const std::string& name) {
    // Content registered after Init (or replaced) is uploaded here, before
    // anything of this pass holds a mesh index.
    if (_registryRevision != MeshRegistry::revision() && _instanceBuffer != 0) UploadMeshes();
    const auto it = _byName.find(name);
    // An unknown name gives -1, which Add ignores.
    return it == _byName.end() ? -1 : it->second;
}

// Packs the model's top three rows; the fourth is dropped, so the matrix has to be affine.
MeshBatcher::Instance MeshBatcher::MakeInstance(const Matrix4x4& model, Color tint, Color checker, float checkerSize) {
    Instance inst{};
    for (int row = 0; row < 3; ++row)
        for (int col = 0; col < 4; ++col) inst.rows[row * 4 + col] = model(row, col);
    inst.tint[0] = tint.r;
    inst.tint[1] = tint.g;
    inst.tint[2] = tint.b;
    inst.tint[3] = tint.a;
    inst.checker[0] = checker.r;
    inst.checker[1] = checker.g;
    inst.checker[2] = checker.b;
    // A size that is negative, infinite or NaN becomes 0, which the vertex shader takes as no
    // checks.
    inst.checker[3] = std::isfinite(checkerSize) && checkerSize > 0 ? checkerSize : 0;
    return inst;
}

void MeshBatcher::Clear() {
    _instances.clear();
    for (auto& keys : _passes) keys.clear();
    // Without this, last frame's nearest depths would still steer the order of the opaque meshes.
    std::fill(_nearest.begin(), _nearest.end(), std::numeric_limits<float>::infinity());
}

void MeshBatcher::Add(int mesh, const Instance& instance, Pass pass, float depth) {
    if (mesh < 0 || mesh >= meshCount()) return;
    // The orderings below need comparable keys.
    if (std::isnan(depth)) depth = 0;
    // May build and upload a finer copy on the spot, so Add needs a current context too.
    const int gpu = Variant(mesh, LevelFor(instance));
    const auto index = static_cast<std::uint32_t>(_instances.size());
    _instances.push_back(instance);
    // The order field is a placeholder; Upload fills it for the opaque pass, once all depths are
    // known.
    _passes[static_cast<std::size_t>(pass)].push_back({0, depth, gpu, index});
    float& nearest = _nearest[static_cast<std::size_t>(gpu)];
    if (pass == Pass::Opaque) nearest = std::min(nearest, depth);
}

// Points the per-instance attributes at instance `first` by shifting their byte offsets, so each
// run can draw from instance 0. It acts on the bound vertex array and array buffer, so both must
// be bound before. The loop's fourth step, at byte 48, reaches the tint, which therefore has to
// follow the twelve row floats directly.
void MeshBatcher::PointInstances(std::size_t first) const {
    const std::size_t base = first * sizeof(Instance);
    for (GLuint i = 0; i < 4; ++i)
        glVertexAttribPointer(INSTANCE_ROW0 + i, 4, GL_FLOAT, GL_FALSE, sizeof(Instance),
                              reinterpret_cast<const void*>(base + i * 4 * sizeof(float)));
    glVertexAttribPointer(INSTANCE_CHECKER, 4, GL_FLOAT, GL_FALSE, sizeof(Instance),
                          reinterpret_cast<const void*>(base + offsetof(Instance, checker)));
}

void MeshBatcher::Upload() {
    auto& opaque = _passes[static_cast<std::size_t>(Pass::Opaque)];
    // Each opaque key takes the nearest depth of its GPU copy, which keeps all instances of a copy
    // together while nearer groups go first. With A at depths 2 and 9 and B at 5, the order is A2,
    // A9, B5: two draw calls, where sorting by depth alone would need three.
    for (Key& k : opaque) k.order = _nearest[static_cast<std::size_t>(k.mesh)];
    std::sort(opaque.begin(), opaque.end(), [](const Key& a, const Key& b) {
        if (a.order != b.order) return a.order < b.order;
        if (a.mesh != b.mesh) return a.mesh < b.mesh;
        return a.depth < b.depth;
    });
    auto& background = _passes[static_cast<std::size_t>(Pass::Background)];
    std::sort(background.begin(), background.end(),
              [](const Key& a, const Key& b) { return a.depth != b.depth ? a.depth < b.depth : a.mesh < b.mesh; });
    auto& transparent = _passes[static_cast<std::size_t>(Pass::Transparent)];
    // Blending needs far before near, so depth comes first here and copies share a call only where
    // they happen to be neighbours.
    std::sort(transparent.begin(), transparent.end(),
              [](const Key& a, const Key& b) { return a.depth != b.depth ? a.depth > b.depth : a.mesh < b.mesh; });

    _upload.clear();
    // Lays the passes end to end in one array; _firstOfPass remembers where each begins, for
    // DrawPass.
    for (std::size_t p = 0; p < PASS_COUNT; ++p) {
        _firstOfPass[p] = _upload.size();
        for (const Key& k : _passes[p]) _upload.push_back(_instances[k.instance]);
    }
    // Destroy zeroes the buffer and the capacity together, so this return also keeps the doubling
    // below from starting at 0, where it would never end.
    if (_upload.empty() || _instanceBuffer == 0) return;
    glBindBuffer(GL_ARRAY_BUFFER, _instanceBuffer);
    while (_instanceCapacity < _upload.size()) _instanceCapacity *= 2;
    // Fresh storage each frame (orphaning last frame's), so the driver need not wait for it.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(_instanceCapacity * sizeof(Instance)), nullptr,
                 GL_STREAM_DRAW);
    glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(_upload.size() * sizeof(Instance)), _upload.data());
}

// Draws each stretch of neighbouring keys with the same GPU copy in one instanced call. Copies 4,
// 4, 7 give two calls, with two instances and one.
void MeshBatcher::DrawRuns(const std::vector<Key>& keys, std::size_t first, DrawStats& stats) {
    std::size_t run = 0;
    // Goes one step past the end so that the last run is closed as well.
    for (std::size_t i = 1; i <= keys.size(); ++i) {
        if (i < keys.size() && keys[i].mesh == keys[run].mesh) continue;
        const GpuMesh& m = _meshes[static_cast<std::size_t>(keys[run].mesh)];
        const auto count = static_cast<GLsizei>(i - run);
        if (m.vertexCount > 0) {
            glBindVertexArray(m.vao);
            PointInstances(first + run);
            glDrawArraysInstanced(GL_TRIANGLES, 0, m.vertexCount, count);
            ++stats.drawCalls;
            stats.triangles += m.vertexCount / 3 * count;
            stats.meshInstances += count;
        }
        run = i;
    }
}

void MeshBatcher::DrawPass(Pass pass, DrawStats& stats) {
    const auto p = static_cast<std::size_t>(pass);
    if (_passes[p].empty()) return;
    // The background keeps writing depth: its own layers (hills before the sky) overlap.
    if (pass == Pass::Transparent) {
        // Blended surfaces are tested against depth but do not write it, so they cannot hide what
        // is drawn after them.
        glDepthMask(GL_FALSE);
        glEnable(GL_BLEND);
    }
    // The instance rows are pointed at in this buffer; other batches bind their own between the passes.
    glBindBuffer(GL_ARRAY_BUFFER, _instanceBuffer);
    DrawRuns(_passes[p], _firstOfPass[p], stats);
    glBindVertexArray(0);
    // Restored after every pass, so later drawing starts with depth writes on and blending off.
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
}

} // namespace engine
