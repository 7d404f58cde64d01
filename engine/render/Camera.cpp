/*
 * Keeps a list of enabled cameras and converts points between world, viewport and screen. Enabling
 * and disabling edit the list, and main, GetAllCameras and allCamerasCount filter it again when
 * asked. Matrices are built on every call from the transform, the lens fields and the screen size,
 * so a change shows in the next conversion. World and screen points meet in viewport space, 0 to 1
 * across the camera's rectangle, and z carries the view depth through each step so that
 * conversions can be chained.
 */
#include "engine/render/Camera.h"
#include <algorithm>
#include <cmath>
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/math/Mathf.h"

namespace engine {

namespace {

// Active cameras in the order they were enabled; kept up to date by the
// enable and disable steps, so reading it never walks the scene.
std::vector<Ref<Camera>>& Registry() {
    // Never destroyed: cameras may be disabled during exit in any order.
    static auto* cameras = [] {
        auto* v = new std::vector<Ref<Camera>>();
        v->reserve(16);
        return v;
    }();
    return *cameras;
}

bool Usable(const Camera* c) { return c && c->IsActiveAndEnabled(); }

constexpr float MIN_EXTENT = 1e-5f;

} // namespace

void Camera::OnEnabled() {
    auto& cameras = Registry();
    // Removing this camera before adding it keeps a single entry per camera, and entries of dead
    // cameras go with it.
    std::erase_if(cameras, [this](const Ref<Camera>& r) { return !r.IsAlive() || r.Get() == this; });
    cameras.emplace_back(this);
}

void Camera::OnDisabled() {
    std::erase_if(Registry(), [this](const Ref<Camera>& r) { return !r.IsAlive() || r.Get() == this; });
}

Camera* Camera::main() {
    Camera* tagged = nullptr;
    Camera* any = nullptr;
    for (const Ref<Camera>& r : Registry()) {
        Camera* c = r.Get();
        if (!Usable(c)) continue;
        // The lowest instance id wins, whatever the order of enabling: with 7 untagged and 12 and
        // 9 tagged, the result is 9; without the tags it would be 7.
        if (!any || c->GetInstanceId() < any->GetInstanceId()) any = c;
        if (c->gameObject().CompareTag(MAIN_CAMERA_TAG) && (!tagged || c->GetInstanceId() < tagged->GetInstanceId()))
            tagged = c;
    }
    return tagged ? tagged : any;
}

std::size_t Camera::GetAllCameras(std::vector<Ref<Camera>>& out) {
    out.clear();
    for (const Ref<Camera>& r : Registry())
        if (Usable(r.Get())) out.push_back(r);
    // Insertion sort: stable, in place and without allocation; the list is short.
    auto before = [](Camera* a, Camera* b) {
        return a->depth < b->depth || (a->depth == b->depth && a->GetInstanceId() < b->GetInstanceId());
    };
    for (std::size_t i = 1; i < out.size(); ++i)
        for (std::size_t j = i; j > 0 && before(out[j].Get(), out[j - 1].Get()); --j) std::swap(out[j], out[j - 1]);
    return out.size();
}

std::size_t Camera::allCamerasCount() {
    std::size_t n = 0;
    for (const Ref<Camera>& r : Registry())
        if (Usable(r.Get())) ++n;
    return n;
}

Rect Camera::pixelRect() const {
    const float w = static_cast<float>(std::max(0, Input::screenWidth()));
    const float h = static_cast<float>(std::max(0, Input::screenHeight()));
    // Edges are clamped before the size is taken, so only the part on screen counts: x -0.25 with
    // width 0.5 on 800 pixels gives x 0 and width 200.
    const float x0 = Mathf::Clamp01(rect.x), x1 = Mathf::Clamp01(rect.x + rect.width);
    const float y0 = Mathf::Clamp01(rect.y), y1 = Mathf::Clamp01(rect.y + rect.height);
    return {x0 * w, y0 * h, std::max(0.0f, x1 - x0) * w, std::max(0.0f, y1 - y0) * h};
}

float Camera::aspect() const {
    const Rect r = pixelRect();
    // An empty rectangle, as with a zero-sized screen, gives 1 rather than a division by zero.
    return r.width > 0 && r.height > 0 ? r.width / r.height : 1.0f;
}

Matrix4x4 Camera::cameraToWorldMatrix() const {
    // The transform's scale is left out on purpose of the rigid pose: worldToCameraMatrix undoes
    // only rotation and position.
    return Matrix4x4::TRS(transform().position(), transform().rotation(), Vector3::One());
}

Matrix4x4 Camera::worldToCameraMatrix() const {
    // The exact inverse of a rigid pose: rotate back after moving back.
    return Matrix4x4::Rotate(Quaternion::Inverse(transform().rotation())) *
        Matrix4x4::Translate(-transform().position());
}

Matrix4x4 Camera::projectionMatrix() const {
    const float a = aspect();
    if (orthographic) {
        // A size near 0 would make opposite sides of the box meet and the matrix impossible to
        // invert.
        const float size = std::fabs(orthographicSize) < MIN_EXTENT ? MIN_EXTENT : orthographicSize;
        const float n = nearClipPlane;
        const float f = farClipPlane - n < MIN_EXTENT ? n + MIN_EXTENT : farClipPlane;
        return Matrix4x4::Orthographic(-size * a, size * a, -size, size, n, f);
    }
    const float fov = Mathf::Clamp(fieldOfView, 1e-3f, 179.9f);
    // Perspective needs a near plane in front of the eye, while the orthographic branch accepts
    // zero or negative. A far plane at or before the near one is moved just past it: near 5 with
    // far 3 gives about 5.00001.
    const float n = std::max(nearClipPlane, MIN_EXTENT);
    const float f = farClipPlane - n < MIN_EXTENT ? n + MIN_EXTENT : farClipPlane;
    return Matrix4x4::Perspective(fov, a, n, f);
}

Vector3 Camera::WorldToViewportPoint(Vector3 world) const {
    const Vector3 view = worldToCameraMatrix().MultiplyPoint3x4(world);
    const Vector4 clip = projectionMatrix() * Vector4(view, 1);
    // A point in the camera's own plane has no projection; keep it finite.
    float w = clip.w;
    if (std::fabs(w) < 1e-7f) w = w < 0 ? -1e-7f : 1e-7f;
    // Clip -1 to 1 becomes 0 to 1, so the centre is 0.5. z is the distance along the view axis,
    // not projected depth, and ViewportToWorldPoint expects the same.
    return {(clip.x / w + 1) * 0.5f, (clip.y / w + 1) * 0.5f, view.z};
}

Vector3 Camera::ViewportToWorldPoint(Vector3 viewport) const {
    const Matrix4x4 p = projectionMatrix();
    const float z = viewport.z;
    // The clip coordinates of the point at view depth z, then back through the projection.
    const float w = p(3, 2) * z + p(3, 3);
    const Vector4 clip{(viewport.x * 2 - 1) * w, (viewport.y * 2 - 1) * w, p(2, 2) * z + p(2, 3), w};
    const Vector4 v = p.Inverse() * clip;
    const Vector3 view = v.w != 0 ? v.XYZ() / v.w : v.XYZ();
    return cameraToWorldMatrix().MultiplyPoint3x4(view);
}

Vector3 Camera::ScreenToViewportPoint(Vector3 screen) const {
    const Rect r = pixelRect();
    // For a rectangle at x 400 with width 400, screen x 500 gives 0.25. An empty rectangle gives
    // 0.
    return {r.width > 0 ? (screen.x - r.x) / r.width : 0.0f, r.height > 0 ? (screen.y - r.y) / r.height : 0.0f,
            screen.z};
}

Vector3 Camera::ViewportToScreenPoint(Vector3 viewport) const {
    const Rect r = pixelRect();
    return {r.x + viewport.x * r.width, r.y + viewport.y * r.height, viewport.z};
}

Vector3 Camera::WorldToScreenPoint(Vector3 world) const { return ViewportToScreenPoint(WorldToViewportPoint(world)); }

Vector3 Camera::ScreenToWorldPoint(Vector3 screen) const { return ViewportToWorldPoint(ScreenToViewportPoint(screen)); }

Ray Camera::ViewportPointToRay(Vector3 viewport) const {
    // Uses the same near limit as projectionMatrix. At depth 0 all perspective viewport points
    // would fall together at the eye.
    const float n = orthographic ? nearClipPlane : std::max(nearClipPlane, MIN_EXTENT);
    const Vector3 a = ViewportToWorldPoint({viewport.x, viewport.y, n});
    // A second point one unit deeper gives the direction for both projections.
    const Vector3 b = ViewportToWorldPoint({viewport.x, viewport.y, n + 1});
    return Ray(a, b - a);
}

Ray Camera::ScreenPointToRay(Vector3 screen) const { return ViewportPointToRay(ScreenToViewportPoint(screen)); }

} // namespace engine
