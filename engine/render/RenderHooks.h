#pragma once
#include <utility>
#include "engine/core/Ref.h"
#include "engine/core/StaticEvent.h"
#include "engine/render/Camera.h"

namespace engine {

// Calls around the drawing of each camera, made by whichever drawing
// backend runs (the GL backend, or HeadlessRenderer without a GPU), so
// per-camera settings such as the fog can be switched for one camera only.
// Cleared by StaticResets::ResetAll.
class RenderHooks {
public:
    static StaticEvent<Camera&> OnBeforeCameraRender;
    static StaticEvent<Camera&> OnAfterCameraRender;

    // Runs the before-hooks, `draw(camera)` and the after-hooks. A hook may
    // disable or destroy the camera: drawing is skipped once it is no longer
    // active and enabled, and the after-hooks once it is destroyed.
    template <class Draw>
    static void RenderCamera(Camera& camera, Draw&& draw) {
        const Ref<Camera> ref(camera);
        OnBeforeCameraRender.Invoke(camera);
        Camera* live = ref.Get();
        if (!live) return;
        if (live->IsActiveAndEnabled()) Guarded([&] { std::forward<Draw>(draw)(*live); });
        if ((live = ref.Get())) OnAfterCameraRender.Invoke(*live);
    }
    static void RenderCamera(Camera& camera) {
        RenderCamera(camera, [](Camera&) {});
    }
};

} // namespace engine
