#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Ray.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace engine {

// A view into the scene from its object's position and rotation (scale is
// ignored), left-handed with +z forward. Holds the projection settings and
// the conversions between world, viewport (0..1 across the camera's rect) and
// screen points (pixels, origin bottom-left, y up). A screen or viewport
// point's z is the distance in world units in front of the camera's plane.
// Drawing lives in the backends; this class has no GPU state.
class Camera : public Behaviour {
public:
    static constexpr const char* MAIN_CAMERA_TAG = "MainCamera";

    float fieldOfView = 60.0f; // vertical, degrees; clamped to (0, 180) when used
    bool orthographic = false;
    float orthographicSize = 5.0f; // half the view height, world units
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000.0f;
    float depth = 0.0f; // drawing order: lower first
    Rect rect{0, 0, 1, 1}; // viewport on the screen, fractions; clipped to 0..1 when used
    Color backgroundColor = Color::Black();
    std::uint32_t cullingMask = 0xFFFFFFFFu; // one bit per object layer

    // The earliest created active and enabled camera tagged "MainCamera",
    // else the earliest created active and enabled camera; null when none.
    static Camera* main();
    // Fills `out` with every active and enabled camera, by depth, ties in
    // creation order; returns the count. Reuses `out`'s storage.
    static std::size_t GetAllCameras(std::vector<Ref<Camera>>& out);
    static std::size_t allCamerasCount();

    // The viewport in screen pixels; follows the world's screen size.
    Rect pixelRect() const;
    float pixelWidth() const { return pixelRect().width; }
    float pixelHeight() const { return pixelRect().height; }
    // Width over height of the viewport; 1 when it has no area.
    float aspect() const;
    bool RendersLayer(int layer) const { return layer >= 0 && layer < 32 && ((cullingMask >> layer) & 1u) != 0; }

    Matrix4x4 cameraToWorldMatrix() const;
    Matrix4x4 worldToCameraMatrix() const;
    // From camera space (left-handed, +z forward) to clip space, depth -1..1.
    Matrix4x4 projectionMatrix() const;

    Vector3 WorldToViewportPoint(Vector3 world) const;
    Vector3 ViewportToWorldPoint(Vector3 viewport) const;
    Vector3 WorldToScreenPoint(Vector3 world) const;
    Vector3 ScreenToWorldPoint(Vector3 screen) const;
    Vector3 ScreenToViewportPoint(Vector3 screen) const;
    Vector3 ViewportToScreenPoint(Vector3 viewport) const;
    // A ray from the near plane through the point; the point's z is ignored.
    Ray ScreenPointToRay(Vector3 screen) const;
    Ray ScreenPointToRay(Vector2 screen) const { return ScreenPointToRay(Vector3(screen, 0)); }
    Ray ViewportPointToRay(Vector3 viewport) const;

    void OnEnabled() override;
    void OnDisabled() override;
};

} // namespace engine
