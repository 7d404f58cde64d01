#pragma once
#include <vector>
#include "engine/backends/gl/BlobShadows.h"
#include "engine/backends/gl/CanvasDrawer.h"
#include "engine/backends/gl/DrawStats.h"
#include "engine/backends/gl/GlProgram.h"
#include "engine/backends/gl/MeshBatcher.h"
#include "engine/backends/gl/SkyGradient.h"
#include "engine/backends/gl/WorldBatcher.h"
#include "engine/core/Ref.h"
#include "engine/core/Result.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Vector3.h"

namespace engine {

class Camera;
class GameObject;
class Scene;
class ParticleSystem;
class Renderer;
class World;

// Draws one frame of a world with OpenGL (3.3 core or ES 3): each active
// camera by depth (its viewport cleared, the first to its background
// colour, later ones only in depth), inside the render hooks, with its
// culling mask, in passes: opaque meshes front to back (depth tested and
// written), then the soft shadows of the casting meshes on the shadow plane
// (BlobShadows), then the background meshes (material queue at or below
// Material::BACKGROUND_QUEUE: the backdrop, only where nothing nearer was
// drawn), then, for the first camera, the sky gradient where nothing at all
// was drawn (SkyGradient), then everything blended, far to near:
// transparent meshes, then lines, trails, sprites and particles; then the
// canvases over everything. Under an opaque canvas image over the whole
// screen (a black fade) the cameras draw nothing, though their render hooks
// still run. Sprites are drawn in the shape their name has in the
// SpriteRegistry; a name it does not hold is the plain rect. Light, sky and
// shadows follow RenderSettings: one directional light, wrapped, plus
// ambient light from the sky and the ground. Needs a current context for
// Init, DrawFrame and Destroy; Destroy before the context goes.
class GlRenderer {
public:
    static constexpr const char* ALPHA_PROPERTY = "_Alpha";

    GlRenderer() = default;
    ~GlRenderer() = default;
    GlRenderer(const GlRenderer&) = delete;
    GlRenderer& operator=(const GlRenderer&) = delete;

    // Compiles the programs for the context's language and uploads the meshes.
    Result<void> Init(bool gles);
    void Destroy();
    bool ready() const { return _ready; }

    // Draws into the bound framebuffer of `width` x `height` pixels, which
    // should be the world's screen size.
    void DrawFrame(World& world, int width, int height);
    const DrawStats& stats() const { return _stats; }
    const MeshBatcher& meshes() const { return _meshes; }

private:
    enum class Kind { Line, Trail, Sprite };
    struct MeshItem {
        int mesh;
        int layer;
        MeshBatcher::Pass pass;
        bool castsShadow;
        Vector3 position;
        MeshBatcher::Instance instance;
    };
    struct OtherItem {
        Kind kind;
        int layer;
        Ref<Renderer> renderer;
    };
    struct ParticleItem {
        int layer;
        bool local;
        Matrix4x4 toWorld;
        Ref<ParticleSystem> system;
    };
    struct Uniforms {
        int viewProjection = -1, cameraPos = -1, fog = -1, fogColor = -1;
        int lightDirection = -1, lightColor = -1, lightWrap = -1, ambient = -1, skyLight = -1, groundLight = -1;
        int screen = -1, glyphs = -1;
    };

    void Collect(World& world);
    void CollectParticles(const GameObject& g);
    void DrawCamera(Camera& camera, bool first, int width, int height);
    // Clears the whole frame's colour (opaque) and depth.
    void ClearFrame(Color color);
    void DrawShadows(const Camera& camera, const Matrix4x4& viewProjection, Vector3 eye);
    void DrawWorldItems(const Camera& camera);
    void SetSceneUniforms(const GlProgram& program, const Uniforms& u, const Matrix4x4& viewProjection,
                          Vector3 eye) const;
    void DrawCanvases(int width, int height);

    bool _ready = false;
    bool _gles = false;
    bool _cleared = false;
    GlProgram _meshProgram, _worldProgram, _canvasProgram;
    Uniforms _meshUniforms, _worldUniforms, _canvasUniforms;
    MeshBatcher _meshes;
    WorldBatcher _world;
    BlobShadows _shadows;
    SkyGradient _sky;
    CanvasDrawer _canvas;
    DrawStats _stats;

    std::vector<Ref<Renderer>> _renderers;
    std::vector<Ref<Camera>> _cameras;
    std::vector<Scene*> _scenes;
    std::vector<MeshItem> _meshItems;
    std::vector<OtherItem> _otherItems;
    std::vector<ParticleItem> _particleItems;
    std::vector<WorldBatcher::RibbonPoint> _ribbon;
};

} // namespace engine
