#include "engine/backends/gl/SkyGradient.h"
#include "engine/backends/gl/GlApi.h"
#include <algorithm>
#include "engine/backends/gl/GlShaders.h"
#include "engine/render/Camera.h"

namespace engine {

namespace {

// The view ray through a viewport point, one unit deep along the camera's
// forward axis: unlike a unit ray, it is affine across the viewport, so the
// corners' rays interpolate to every pixel's.
Vector3 RayAt(const Camera& camera, float x, float y) {
    const float n = std::max(camera.nearClipPlane, 0.01f);
    return camera.ViewportToWorldPoint({x, y, n + 1}) - camera.ViewportToWorldPoint({x, y, n});
}

constexpr Vector2 VIEWPORT[4] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};

} // namespace

Result<void> SkyGradient::Init(bool gles) {
    Destroy();
    if (auto r = _program.Build("[GlRenderer] sky", gles, GlShaders::SKY_VERTEX, GlShaders::SKY_FRAGMENT); !r) return r;
    _centre = _program.Uniform("uRayCentre");
    _right = _program.Uniform("uRayRight");
    _up = _program.Uniform("uRayUp");
    _horizon = _program.Uniform("uHorizon");
    _top = _program.Uniform("uTop");
    static constexpr StreamBuffers::Attribute LAYOUT[] = {{0, 2, GL_FLOAT, false, 0}};
    _buffers.Init(LAYOUT, sizeof(Vector2));
    _polygon.reserve(8);
    _indices.reserve(16);
    return Result<void>::Ok();
}

void SkyGradient::Destroy() {
    _program.Destroy();
    _buffers.Destroy();
}

void SkyGradient::Draw(const Camera& camera, Color horizon, Color top, DrawStats& stats) {
    const Vector3 centre = RayAt(camera, 0.5f, 0.5f);
    // Half the viewport each way: the rays at the edges, less the centre's.
    const Vector3 right = RayAt(camera, 1, 0.5f) - centre, up = RayAt(camera, 0.5f, 1) - centre;
    // How far the ray points up is affine across the viewport too: cut the
    // viewport along the horizon and keep the part above it.
    auto height = [&](Vector2 p) { return centre.y + p.x * right.y + p.y * up.y; };
    _polygon.clear();
    for (int i = 0; i < 4; ++i) {
        const Vector2 a = VIEWPORT[i], b = VIEWPORT[(i + 1) % 4];
        const float ha = height(a), hb = height(b);
        if (ha >= 0) _polygon.push_back(a);
        if ((ha >= 0) != (hb >= 0)) _polygon.push_back(a + (b - a) * (ha / (ha - hb)));
    }
    if (_polygon.size() < 3) return;
    _indices.clear();
    for (std::uint32_t i = 1; i + 1 < _polygon.size(); ++i) _indices.insert(_indices.end(), {0, i, i + 1});

    _program.Use();
    glUniform3f(_centre, centre.x, centre.y, centre.z);
    glUniform3f(_right, right.x, right.y, right.z);
    glUniform3f(_up, up.x, up.y, up.z);
    glUniform3f(_horizon, horizon.r, horizon.g, horizon.b);
    glUniform3f(_top, top.r, top.g, top.b);
    glDepthMask(GL_FALSE);
    _buffers.Draw(_polygon.data(), _polygon.size() * sizeof(Vector2), _indices);
    glDepthMask(GL_TRUE);
    ++stats.drawCalls;
    stats.triangles += static_cast<int>(_indices.size() / 3);
}

} // namespace engine
