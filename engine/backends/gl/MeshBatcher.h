#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>
#include "engine/backends/gl/DrawStats.h"
#include "engine/backends/gl/FlatShadedMesh.h"
#include "engine/core/Result.h"
#include "engine/math/Color.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Vector3.h"

namespace engine {

// The registry's meshes (MeshRegistry) on the GPU, laid out for flat
// shading (FlatShadedMesh; an instance scaled up draws a copy split finer,
// so its fog stays exact), and the instances one camera draws, in three
// passes: opaque instances front to back, one instanced call per mesh kind
// with the kinds in the order of their nearest instance, so nearer surfaces
// hide the pixels behind them before those are shaded; then the background
// near to far, only where nothing nearer was drawn; then the transparent ones far
// to near, blended, one call per run of the same kind. The lists keep their
// storage, so steady frames do not allocate. Needs a current context for
// Init, Upload, DrawPass and Destroy.
class MeshBatcher {
public:
    enum class Pass { Opaque = 0, Background = 1, Transparent = 2 };
    static constexpr std::size_t PASS_COUNT = 3;

    // Model rows (the top three rows of the affine matrix), the tint, and
    // the checks: their second colour and square size (0: none).
    struct Instance {
        float rows[12];
        float tint[4];
        float checker[4];
    };

    MeshBatcher() = default;
    ~MeshBatcher() = default;
    MeshBatcher(const MeshBatcher&) = delete;
    MeshBatcher& operator=(const MeshBatcher&) = delete;

    // Uploads every mesh the registry holds.
    Result<void> Init();
    void Destroy();

    // The index of a mesh name, or -1 when the registry has no such mesh.
    // Uploads the registry again first when it has changed since.
    int Find(const std::string& name);
    // The registry's meshes; each may have finer copies on the GPU too.
    int meshCount() const { return static_cast<int>(_levels.size()); }

    static Instance MakeInstance(const Matrix4x4& model, Color tint, Color checker = {}, float checkerSize = 0);

    // The box around a registry mesh, in mesh units: its centre and half size.
    struct Extent {
        Vector3 centre, half;
    };
    const Extent& extent(int mesh) const { return _extents[static_cast<std::size_t>(mesh)]; }

    void Clear();
    // `depth`: distance along the camera's view (NaN counts as 0).
    void Add(int mesh, const Instance& instance, Pass pass, float depth);
    // Orders every pass and uploads the instances; then draw the passes.
    void Upload();
    // Draws one pass with the mesh program in use and depth testing on;
    // leaves blending off and depth writes on.
    void DrawPass(Pass pass, DrawStats& stats);

private:
    struct GpuMesh {
        unsigned int vao = 0, vertexBuffer = 0;
        int vertexCount = 0;
    };
    // One instance in a pass: `order` sorts opaque kinds by their nearest instance.
    struct Key {
        float order;
        float depth;
        int mesh;
        std::uint32_t instance;
    };
    void PointInstances(std::size_t first) const;
    bool UploadMeshes();
    // The GPU mesh of registry mesh `mesh` split to FlatShadedMesh::MAX_EDGE / 2^level, made when first asked for.
    int Variant(int mesh, int level);
    // The level that keeps the instance's edges within MAX_EDGE world units.
    static int LevelFor(const Instance& instance);
    void DeleteMeshes();
    void DrawRuns(const std::vector<Key>& keys, std::size_t first, DrawStats& stats);

    // Scales up to 2^(SPLIT_LEVELS - 1) keep their fog exact.
    static constexpr int SPLIT_LEVELS = 9;

    std::vector<GpuMesh> _meshes;
    // Per registry mesh, the index in _meshes of each split level (-1: not made yet).
    std::vector<std::array<int, SPLIT_LEVELS>> _levels;
    // Per registry mesh.
    std::vector<Extent> _extents;
    std::vector<FlatShadedMesh::Vertex> _vertices;
    std::unordered_map<std::string, int> _byName;
    std::vector<Instance> _instances;
    std::array<std::vector<Key>, PASS_COUNT> _passes;
    std::array<std::size_t, PASS_COUNT> _firstOfPass{};
    // Per GPU mesh, the depth of its nearest opaque instance this pass.
    std::vector<float> _nearest;
    std::vector<Instance> _upload;
    unsigned int _instanceBuffer = 0;
    std::size_t _instanceCapacity = 0;
    std::uint64_t _registryRevision = 0;
};

} // namespace engine
