/*
 * Draws a frame from the world's renderers, particle systems and canvases. DrawFrame collects the
 * items once, builds the canvas, lets each active camera draw the items on its layers, and puts
 * the canvas on top. The item lists, the _ribbon scratch buffer and _cleared are shared by these
 * steps. Much also rests on GL state carried from step to step: DrawShadows and the sky step bind
 * the mesh program again for the mesh passes that follow. Nothing is drawn until Init has
 * succeeded.
 */
#include "engine/backends/gl/GlRenderer.h"
#include "engine/backends/gl/GlApi.h"
#include <algorithm>
#include <cmath>
#include <string_view>
#include "engine/backends/gl/GlShaders.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/render/Camera.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderHooks.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/SpriteRegistry.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TrailRenderer.h"

namespace engine {

namespace {

// A silhouette's convex parts in the sprite's rect (u along `across`, v along
// `along`), each a fan of quads from its first point, an odd one out folded
// into a triangle.
void AddSilhouette(WorldBatcher& batch, const SpriteRegistry::Shape& shape, Vector3 origin, Vector3 across,
                   Vector3 along, Color color) {
    for (const SpriteRegistry::Part& part : shape.parts) {
        // The shade darkens or lightens the colour only; alpha stays that of the sprite.
        const Color shaded{color.r * part.shade, color.g * part.shade, color.b * part.shade, color.a};
        const std::size_t n = part.points.size();
        auto at = [&](std::size_t i) { return origin + across * part.points[i].x + along * part.points[i].y; };
        // Each quad takes point 0 and three neighbours. Six points give 0-1-2-3 and 0-3-4-5; five
        // give 0-1-2-3 and 0-3-4-4, the last a triangle. Parts with fewer than three points never
        // enter the loop, so n - 1 can't wrap around.
        for (std::size_t i = 1; i + 1 < n; i += 2) {
            const Vector3 corners[4] = {at(0), at(i), at(i + 1), at(std::min(i + 2, n - 1))};
            batch.AddQuad(corners, shaded, false);
        }
    }
}

// The first material's colour with its "_Alpha" (when it has one) applied.
Color MaterialTint(const Renderer& r) {
    const auto& materials = r.sharedMaterials();
    const Material* m = materials.empty() ? nullptr : materials.front().get();
    // White is neutral in a multiplication, so a renderer without a material keeps its own
    // colours.
    if (!m) return Color::White();
    Color c = m->color;
    if (m->HasFloat(GlRenderer::ALPHA_PROPERTY)) c.a *= std::clamp(m->GetFloat(GlRenderer::ALPHA_PROPERTY), 0.0f, 1.0f);
    return c;
}

// The pass of a mesh: blended when see-through or queued as transparent, the
// background when queued as such, else opaque.
MeshBatcher::Pass PassOf(const Renderer& r, Color tint) {
    const auto& materials = r.sharedMaterials();
    const int queue =
        !materials.empty() && materials.front() ? materials.front()->renderQueue : Material::GEOMETRY_QUEUE;
    // Tested before the background queue, so a see-through backdrop is blended too. The margin
    // under 1 keeps a nearly full alpha in the opaque pass.
    if (tint.a < 0.999f || queue >= Material::TRANSPARENT_QUEUE) return MeshBatcher::Pass::Transparent;
    if (queue <= Material::BACKGROUND_QUEUE) return MeshBatcher::Pass::Background;
    return MeshBatcher::Pass::Opaque;
}

} // namespace

Result<void> GlRenderer::Init(bool gles) {
    Destroy();
    _gles = gles;
    // Any failure from here on returns before _ready is set, and DrawFrame then draws nothing.
    if (auto r = _meshProgram.Build("[GlRenderer] mesh", gles, GlShaders::MESH_VERTEX, GlShaders::MESH_FRAGMENT); !r)
        return r;
    if (auto r = _worldProgram.Build("[GlRenderer] world", gles, GlShaders::WORLD_VERTEX, GlShaders::WORLD_FRAGMENT);
        !r)
        return r;
    if (auto r =
            _canvasProgram.Build("[GlRenderer] canvas", gles, GlShaders::CANVAS_VERTEX, GlShaders::CANVAS_FRAGMENT);
        !r)
        return r;
    // One list of names serves all three programs: a uniform a program does not use gets location
    // -1, which glUniform calls ignore. SetSceneUniforms relies on this to feed both the mesh and
    // the world program.
    auto locate = [](const GlProgram& p) {
        Uniforms u;
        u.viewProjection = p.Uniform("uViewProjection");
        u.cameraPos = p.Uniform("uCameraPos");
        u.fog = p.Uniform("uFog");
        u.fogColor = p.Uniform("uFogColor");
        u.lightDirection = p.Uniform("uLightDirection");
        u.lightColor = p.Uniform("uLightColor");
        u.ambient = p.Uniform("uAmbient");
        u.lightWrap = p.Uniform("uLightWrap");
        u.skyLight = p.Uniform("uSkyLight");
        u.groundLight = p.Uniform("uGroundLight");
        u.screen = p.Uniform("uScreen");
        u.glyphs = p.Uniform("uGlyphs");
        return u;
    };
    _meshUniforms = locate(_meshProgram);
    _worldUniforms = locate(_worldProgram);
    _canvasUniforms = locate(_canvasProgram);
    if (auto r = _sky.Init(gles); !r) return r;
    if (auto r = _meshes.Init(); !r) return r;
    _world.Init();
    _shadows.Init();
    _canvas.Init();
    _renderers.reserve(512);
    _cameras.reserve(8);
    _meshItems.reserve(512);
    _otherItems.reserve(64);
    _particleItems.reserve(64);
    // One more than the default trail capacity, for the head point that DrawWorldItems may append.
    _ribbon.reserve(TrailRenderer::DEFAULT_CAPACITY + 1);
    _ready = true;
    return Result<void>::Ok();
}

void GlRenderer::Destroy() {
    if (!_ready) return;
    _meshProgram.Destroy();
    _worldProgram.Destroy();
    _canvasProgram.Destroy();
    _meshes.Destroy();
    _world.Destroy();
    _shadows.Destroy();
    _sky.Destroy();
    _canvas.Destroy();
    _ready = false;
}

// Runs once per frame, before the cameras, so model matrices and tints are worked out once however
// many cameras draw them. Layers are only recorded here and tested per camera.
void GlRenderer::Collect(World& world) {
    _meshItems.clear();
    _otherItems.clear();
    _particleItems.clear();
    Renderer::GetAllRenderers(_renderers);
    for (const Ref<Renderer>& ref : _renderers) {
        Renderer* r = ref.Get();
        if (!r) continue;
        const int layer = r->layer();
        if (auto* meshRenderer = dynamic_cast<MeshRenderer*>(r)) {
            const MeshFilter* filter = r->GetComponent<MeshFilter>();
            // A renderer without a filter, or with a mesh that _meshes can't find, ends up at -1
            // and is skipped.
            const int mesh = filter ? _meshes.Find(filter->mesh) : -1;
            if (mesh < 0) continue;
            const Transform& t = r->transform();
            const Vector3 position = t.position();
            const Color tint = MaterialTint(*r);
            if (tint.a <= 0) continue;
            const Matrix4x4 model = Matrix4x4::TRS(position, t.rotation(), t.lossyScale());
            const Material* m = r->sharedMaterials().empty() ? nullptr : r->sharedMaterials().front().get();
            const float checks =
                m && m->HasFloat(Material::CHECKER_SIZE_PROPERTY) ? m->GetFloat(Material::CHECKER_SIZE_PROPERTY) : 0.0f;
            // checks is above 0 only when m is not null, so the pointer needs no second test here.
            const Color checker = checks > 0 ? m->GetColor(Material::CHECKER_COLOR_PROPERTY) : Color{};
            _meshItems.push_back({mesh, layer, PassOf(*r, tint), meshRenderer->castShadows, position,
                                  MeshBatcher::MakeInstance(model, tint, checker, checks)});
        } else if (dynamic_cast<LineRenderer*>(r)) {
            _otherItems.push_back({Kind::Line, layer, ref});
        } else if (dynamic_cast<TrailRenderer*>(r)) {
            _otherItems.push_back({Kind::Trail, layer, ref});
        } else if (dynamic_cast<SpriteRenderer*>(r)) {
            _otherItems.push_back({Kind::Sprite, layer, ref});
        }
    }
    // The scene list is kept between frames, so collecting allocates nothing.
    world.LoadedScenes(_scenes);
    for (Scene* scene : _scenes)
        for (const auto& root : scene->roots()) CollectParticles(*root);
}

void GlRenderer::CollectParticles(const GameObject& g) {
    // Ends the walk for the whole subtree, so particle systems under an inactive object are not
    // collected.
    if (!g.activeSelf()) return;
    for (const auto& c : g.components()) {
        auto* ps = dynamic_cast<ParticleSystem*>(c.get());
        if (!ps || !ps->IsActiveAndEnabled() || ps->particleCount() == 0) continue;
        // Local particles need their emitter's matrix to reach the world. The others already hold
        // world positions, so DrawWorldItems uses those directly and the identity stored for them
        // is only a filler.
        const bool local = ps->main.simulationSpace == ParticleSystem::SimulationSpace::Local;
        const Transform& t = g.transform();
        _particleItems.push_back(
            {g.layer, local, local ? Matrix4x4::TRS(t.position(), t.rotation(), t.lossyScale()) : Matrix4x4::Identity(),
             Ref<ParticleSystem>(ps)});
    }
    for (const auto& child : g.children()) CollectParticles(*child);
}

void GlRenderer::DrawFrame(World& world, int width, int height) {
    // Reset before the early return, so a frame that is skipped reports zeros rather than the
    // previous numbers.
    _stats.Reset();
    if (!_ready || width <= 0 || height <= 0) return;
    glDisable(GL_SCISSOR_TEST);
    glViewport(0, 0, width, height);
    // glClear obeys the write masks as well as the scissor, so a mask left closed by earlier code
    // would keep old depth or colour in the frame.
    glDepthMask(GL_TRUE);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    _cleared = false;
    // Alpha gathers towards opaque, so the frame stays opaque wherever it was cleared.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glDisable(GL_BLEND);

    Collect(world);
    // The canvas is laid out first: a cover over the whole screen leaves the cameras nothing to show.
    _canvas.Build(world, width, height);
    const bool hidden = _canvas.coversScene();
    Camera::GetAllCameras(_cameras);
    bool first = true;
    for (const Ref<Camera>& ref : _cameras) {
        // An earlier camera's hooks may have disabled or destroyed this one.
        Camera* camera = ref.Get();
        if (!camera || !camera->IsActiveAndEnabled()) continue;
        // The call is made even when a cover hides the scene, so the camera hooks still run and
        // only the drawing is left out.
        RenderHooks::RenderCamera(*camera, [&](Camera& c) {
            if (!hidden) DrawCamera(c, first, width, height);
            // Set inside the callback, so a camera whose callback is never run does not use up the
            // role of first camera, which brings the background.
            first = false;
        });
    }
    // The last camera may have left its own viewport and scissor, which would cut off the canvas.
    glDisable(GL_SCISSOR_TEST);
    glViewport(0, 0, width, height);
    // Reached uncleared when no camera drew, for example under an opaque cover or when every
    // camera rect was empty. Without this the canvas would land on whatever the framebuffer held.
    if (!_cleared) ClearFrame(Color::Black());
    DrawCanvases(width, height);
}

void GlRenderer::ClearFrame(Color color) {
    // A scissor would limit the clear to one camera's rect. It stays off afterwards, so DrawCamera
    // must set its own after calling this.
    glDisable(GL_SCISSOR_TEST);
    glClearColor(color.r, color.g, color.b, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    _cleared = true;
}

void GlRenderer::SetSceneUniforms(const GlProgram& program, const Uniforms& u, const Matrix4x4& viewProjection,
                                  Vector3 eye) const {
    // glUniform calls write to the program in use, so this has to come first.
    program.Use();
    // GL_FALSE means the matrix is read column by column, as it is stored.
    glUniformMatrix4fv(u.viewProjection, 1, GL_FALSE, viewProjection.m);
    glUniform3f(u.cameraPos, eye.x, eye.y, eye.z);
    // Fog that is off is sent as mode 0; otherwise the shader gets the number of the enum value,
    // so renumbering fogMode changes what it sees.
    float mode = 0;
    if (RenderSettings::fog) mode = static_cast<float>(static_cast<int>(RenderSettings::fogMode));
    glUniform4f(u.fog, mode, RenderSettings::fogDensity, RenderSettings::fogStartDistance,
                RenderSettings::fogEndDistance);
    const Color fc = RenderSettings::fogColor;
    glUniform4f(u.fogColor, fc.r, fc.g, fc.b, fc.a);
    // Towards the light; a light with no direction gives none.
    const Vector3 d = RenderSettings::lightDirection;
    const float length = d.Magnitude();
    const bool lit = length > 1e-6f;
    // Dividing by the negated length normalises and turns the vector round in one step: a light
    // shining along (0, -2, 0) becomes (0, 1, 0).
    const Vector3 l = lit ? d / -length : Vector3::Zero();
    const Color lc = lit ? RenderSettings::lightColor : Color::Black();
    glUniform3f(u.lightDirection, l.x, l.y, l.z);
    glUniform3f(u.lightColor, lc.r, lc.g, lc.b);
    glUniform1f(u.lightWrap, std::clamp(RenderSettings::lightWrap, 0.0f, 1.0f));
    const Color a = RenderSettings::ambientLight;
    glUniform3f(u.ambient, a.r, a.g, a.b);
    const Color sky = RenderSettings::ambientSkyColor, ground = RenderSettings::ambientGroundColor;
    glUniform3f(u.skyLight, sky.r, sky.g, sky.b);
    glUniform3f(u.groundLight, ground.r, ground.g, ground.b);
}

void GlRenderer::DrawCamera(Camera& camera, bool first, int width, int height) {
    ++_stats.cameras;
    const Rect px = camera.pixelRect();
    // The edges are rounded, not the size, so cameras side by side share their border. On a screen
    // 101 wide split at 50.5, the left one ends at 51 and the right one starts there, without a
    // gap or an overlap.
    const int x0 = std::clamp(static_cast<int>(std::lround(px.x)), 0, width);
    const int y0 = std::clamp(static_cast<int>(std::lround(px.y)), 0, height);
    const int x1 = std::clamp(static_cast<int>(std::lround(px.XMax())), 0, width);
    const int y1 = std::clamp(static_cast<int>(std::lround(px.YMax())), 0, height);
    // An empty rect is left before any GL state changes, though the camera has already been
    // counted.
    if (x1 <= x0 || y1 <= y0) return;
    glViewport(x0, y0, x1 - x0, y1 - y0);
    // The frame is cleared once: by the first camera when it covers it all,
    // else to black first, with each camera clearing only its own rect.
    const bool whole = x0 == 0 && y0 == 0 && x1 == width && y1 == height;
    // Under a sky the rest of the background is its horizon.
    const bool sky = first && RenderSettings::sky;
    const Color background = sky ? RenderSettings::skyHorizonColor : camera.backgroundColor;
    if (first && whole) {
        ClearFrame(background);
    } else {
        // The whole frame must be cleared before the scissor is set, since ClearFrame switches it
        // off. This gives the area outside the camera rects a defined colour.
        if (!_cleared) ClearFrame(Color::Black());
        glScissor(x0, y0, x1 - x0, y1 - y0);
        glEnable(GL_SCISSOR_TEST);
        if (first) {
            glClearColor(background.r, background.g, background.b, 1);
            glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        } else {
            // Later cameras keep the colours already drawn and clear only depth, so their scene
            // lies over the earlier picture without being hidden by its depths.
            glClear(GL_DEPTH_BUFFER_BIT);
        }
    }

    // Read from right to left: world to camera first, then the projection.
    const Matrix4x4 viewProjection = camera.projectionMatrix() * camera.worldToCameraMatrix();
    const Transform& t = camera.transform();
    const Vector3 eye = t.position();
    const Vector3 forward = t.forward();

    // Refilled for each camera, because the layers it shows and the depths used for sorting
    // differ. The depth is the distance along the view direction, not the straight distance to the
    // eye.
    _meshes.Clear();
    for (const MeshItem& item : _meshItems)
        if (camera.RendersLayer(item.layer))
            _meshes.Add(item.mesh, item.instance, item.pass, Vector3::Dot(item.position - eye, forward));
    // The instances have to be uploaded before the first DrawPass below.
    _meshes.Upload();
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    // FlatShadedMesh keeps front faces counter-clockwise on screen; the two must agree, or culling
    // would remove the visible sides.
    glFrontFace(GL_CCW);
    SetSceneUniforms(_meshProgram, _meshUniforms, viewProjection, eye);
    // Opaque surfaces first, nearest first, so what they hide is never shaded;
    // then the background where they left room; then everything blended.
    // Shadows right on the surfaces they fall on; the sky (the first camera's
    // background) after the backdrop, so each fills only what is left.
    _meshes.DrawPass(MeshBatcher::Pass::Opaque, _stats);
    if (RenderSettings::shadows) DrawShadows(camera, viewProjection, eye);
    _meshes.DrawPass(MeshBatcher::Pass::Background, _stats);
    if (sky) {
        _sky.Draw(camera, RenderSettings::skyHorizonColor, RenderSettings::skyTopColor, _stats);
        // The sky draws with a program of its own. Uniform values stay with their program, so
        // binding the mesh program again is enough and nothing needs to be set anew.
        _meshProgram.Use();
    }
    _meshes.DrawPass(MeshBatcher::Pass::Transparent, _stats);
    // World quads and ribbons can show either side to the camera, for example a sprite mirrored by
    // a negative scale, so culling would lose some of them.
    glDisable(GL_CULL_FACE);

    _world.Begin(eye, forward, t.right(), t.up(), camera.orthographic);
    DrawWorldItems(camera);
    // Set here even though DrawShadows uses the same program and values, since shadows may be off
    // or have no casters.
    SetSceneUniforms(_worldProgram, _worldUniforms, viewProjection, eye);
    _world.Draw(_stats);
    glDisable(GL_DEPTH_TEST);
}

void GlRenderer::DrawShadows(const Camera& camera, const Matrix4x4& viewProjection, Vector3 eye) {
    _shadows.Begin(RenderSettings::shadowPlaneHeight, RenderSettings::shadowFadeHeight, RenderSettings::shadowColor,
                   RenderSettings::lightDirection);
    for (const MeshItem& item : _meshItems) {
        if (!item.castsShadow || !camera.RendersLayer(item.layer)) continue;
        // The box is in the mesh's own space; the instance rows passed with it place it in the
        // world. The last tint component is the caster's alpha.
        const MeshBatcher::Extent& box = _meshes.extent(item.mesh);
        _shadows.Add(item.instance.rows, box.centre, box.half, item.instance.tint[3]);
    }
    // Returns before any state is touched, so the mesh program is still bound for the passes that
    // follow.
    if (_shadows.empty()) return;
    SetSceneUniforms(_worldProgram, _worldUniforms, viewProjection, eye);
    glDisable(GL_CULL_FACE);
    _shadows.Draw(_stats);
    // The background and transparent mesh passes still to come expect culling on and their own
    // program bound.
    glEnable(GL_CULL_FACE);
    _meshProgram.Use();
}

void GlRenderer::DrawWorldItems(const Camera& camera) {
    for (const OtherItem& item : _otherItems) {
        if (!camera.RendersLayer(item.layer)) continue;
        // Camera hooks run between Collect and this point and may have destroyed the renderer, so
        // the reference is resolved again.
        Renderer* r = item.renderer.Get();
        if (!r) continue;
        const Color tint = MaterialTint(*r);
        if (item.kind == Kind::Line) {
            auto* line = static_cast<LineRenderer*>(r);
            const int n = line->positionCount();
            if (n < 2 || tint.a <= 0) continue;
            _ribbon.clear();
            // A loop repeats its first point to close the ring: with n = 4 there are 5 points, and
            // the last, i = 4, wraps to point 0 at u = 1. At least two points are certain here, so
            // points - 1 is not zero.
            const int points = line->loop ? n + 1 : n;
            for (int i = 0; i < points; ++i) {
                const float u = static_cast<float>(i) / static_cast<float>(points - 1);
                _ribbon.push_back({line->GetWorldPosition(i % n), line->WidthAt(u), line->ColorAt(u) * tint});
            }
            _world.AddRibbon(_ribbon);
        } else if (item.kind == Kind::Trail) {
            auto* trail = static_cast<TrailRenderer*>(r);
            const int n = trail->positionCount();
            if (n < 1 || tint.a <= 0) continue;
            _ribbon.clear();
            // The trail reaches up to its object, wherever the last recorded point is.
            const Vector3 head = trail->transform().position();
            // The head is added only when it is more than 0.0001 units from the newest point (the
            // limit is squared), which avoids a segment with almost no length and no usable
            // direction.
            const bool addHead = trail->emitting && (head - trail->GetPosition(n - 1)).SqrMagnitude() > 1e-8f;
            const int points = n + (addHead ? 1 : 0);
            // A single recorded point without a head makes no ribbon and would also divide by zero
            // below.
            if (points < 2) continue;
            for (int i = 0; i < points; ++i) {
                // 0 at the newest point, 1 at the oldest.
                const float u = 1.0f - static_cast<float>(i) / static_cast<float>(points - 1);
                const Vector3 p = i < n ? trail->GetPosition(i) : head;
                _ribbon.push_back({p, trail->WidthAt(u), trail->ColorAt(u) * tint});
            }
            _world.AddRibbon(_ribbon);
        } else {
            auto* sprite = static_cast<SpriteRenderer*>(r);
            Color color = sprite->color * tint;
            if (color.a <= 0) continue;
            const Transform& t = sprite->transform();
            const Vector3 s = t.lossyScale();
            // Half extents, so the corners lie around the position. A negative scale turns its
            // axis round and mirrors the sprite.
            const float hx = sprite->size.x * 0.5f * s.x, hy = sprite->size.y * 0.5f * s.y;
            const Vector3 c = t.position(), right = t.right() * hx, up = t.up() * hy;
            const Vector3 corners[4] = {c - right - up, c - right + up, c + right + up, c + right - up};
            using Kind = SpriteRegistry::Shape::Kind;
            const SpriteRegistry::Shape* shape = SpriteRegistry::Find(sprite->sprite);
            // A sprite name the registry does not know is drawn as a plain rectangle.
            const Kind kind = shape ? shape->kind : Kind::Rect;
            if (kind == Kind::Streak) {
                Color faded = color;
                faded.a = 0;
                _world.AddQuad(corners, color, false);
                // Changes the quad added just before, so nothing may be added between the two
                // calls.
                _world.FadeLastQuad(faded, sprite->flipY);
            } else if (kind == Kind::Silhouette) {
                // The axes here are half extents, so 2 spans the full size. A flip negates the
                // axis, and the origin, computed from the negated axis, moves to the opposite
                // edge: the shape is mirrored in place instead of shifting.
                const Vector3 across = right * (sprite->flipX ? -2.0f : 2.0f),
                              along = up * (sprite->flipY ? -2.0f : 2.0f);
                AddSilhouette(_world, *shape, c - across * 0.5f - along * 0.5f, across, along, color);
            } else {
                _world.AddQuad(corners, color, kind == Kind::Disc);
            }
        }
    }
    for (const ParticleItem& item : _particleItems) {
        if (!camera.RendersLayer(item.layer)) continue;
        // Resolved for each camera, as the system may have gone since it was collected.
        const ParticleSystem* ps = item.system.Get();
        if (!ps) continue;
        for (const Particle& p : ps->particles()) {
            if (p.color.a <= 0 || p.size <= 0) continue;
            // Only the centre is transformed; the particle's size is used as it is, so the
            // emitter's scale moves local particles apart without enlarging them.
            const Vector3 at = item.local ? item.toWorld.MultiplyPoint3x4(p.position) : p.position;
            _world.AddBillboard(at, p.size, p.color);
        }
    }
}

void GlRenderer::DrawCanvases(int width, int height) {
    if (_canvas.empty()) return;
    // Without a depth test the order in the batch alone decides what lies on top.
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    _canvasProgram.Use();
    glUniform2f(_canvasUniforms.screen, static_cast<float>(width), static_cast<float>(height));
    // Texture unit 0, the one CanvasDrawer::DrawBatch binds the glyph pages to.
    glUniform1i(_canvasUniforms.glyphs, 0);
    _canvas.DrawBatch(_stats);
    glDisable(GL_BLEND);
}

} // namespace engine
