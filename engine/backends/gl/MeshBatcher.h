#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>
#include "engine/backends/gl/DrawStats.h"
#include "engine/core/Result.h"
#include "engine/math/Color.h"
#include "engine/math/Matrix4x4.h"

namespace engine {

// The registry's meshes (MeshRegistry) on the GPU and the instances to draw this pass:
// opaque instances are drawn one instanced call per mesh kind, transparent
// ones after them, far to near, one call per run of the same kind. The
// instance lists keep their storage, so steady frames do not allocate.
// Needs a current context for Init, Draw and Destroy.
class MeshBatcher {
public:
    // Model rows (the top three rows of the affine matrix) and the tint.
    struct Instance {
        float rows[12];
        float tint[4];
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
    int meshCount() const { return static_cast<int>(_meshes.size()); }

    static Instance MakeInstance(const Matrix4x4& model, Color tint);

    void Clear();
    // `depth`: distance along the camera's view, for ordering transparent ones.
    void Add(int mesh, const Instance& instance, bool transparent, float depth);
    // Draws with the mesh program in use; leaves blending and depth writes as it found them.
    void Draw(DrawStats& stats);

private:
    struct GpuMesh {
        unsigned int vao = 0, vertexBuffer = 0, indexBuffer = 0;
        int indexCount = 0;
    };
    struct Transparent {
        float depth;
        int mesh;
        Instance instance;
    };
    void PointInstances(std::size_t first) const;
    bool UploadMeshes();
    void DeleteMeshes();

    std::vector<GpuMesh> _meshes;
    std::unordered_map<std::string, int> _byName;
    std::vector<std::vector<Instance>> _opaque;
    std::vector<Transparent> _transparent;
    std::vector<Instance> _upload;
    unsigned int _instanceBuffer = 0;
    std::size_t _instanceCapacity = 0;
    std::uint64_t _registryRevision = 0;
};

} // namespace engine
