#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Callback.h"

namespace engine {
class Camera;
}

namespace Frameworks::Components::Cameras {

// Sets the global fog flag for the rendering of the camera on its own object
// only: before that camera renders it saves the flag in `fogEnabledOrigin`
// and writes `fogEnabled`; after it renders it writes the saved flag back.
// Works while enabled; disabled between the two, it puts the flag back then.
class CameraFogSwitcher : public engine::Behaviour {
public:
    CameraFogSwitcher() = default;
    // A copy subscribes on its own when enabled.
    CameraFogSwitcher(const CameraFogSwitcher& other);

    // The fog while this camera renders.
    bool fogEnabled = true;
    // The global fog flag as it was before this camera rendered.
    bool fogEnabledOrigin = false;

    void OnEnabled() override;
    void OnDisabled() override;

private:
    bool IsOwnCamera(const engine::Camera& camera) const;
    void BeforeRender(engine::Camera& camera);
    void AfterRender(engine::Camera& camera);

    engine::Callback<engine::Camera&> _before;
    engine::Callback<engine::Camera&> _after;
    bool _switched = false;
};

} // namespace Frameworks::Components::Cameras
