/*
 * Swaps the global fog flag around the rendering of one camera, through a pair of render hooks.
 * Enabling subscribes both callbacks, and disabling removes them. The hooks are called for other
 * cameras too, so each call first checks the owner. _switched is true only while a saved flag
 * waits to be put back.
 */
#include "framework/components/CameraFogSwitcher.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderHooks.h"
#include "engine/render/RenderSettings.h"

namespace Frameworks::Components::Cameras {

using engine::RenderHooks;
using engine::RenderSettings;

// Callbacks and _switched keep their defaults, so the copy neither shares the subscriptions nor
// restores a flag it did not save.
CameraFogSwitcher::CameraFogSwitcher(const CameraFogSwitcher& other)
    : engine::Behaviour(other), fogEnabled(other.fogEnabled), fogEnabledOrigin(other.fogEnabledOrigin) {}

void CameraFogSwitcher::OnEnabled() {
    // The hooks hold a checked handle, never this pointer.
    const engine::Ref<CameraFogSwitcher> self(this);
    _before = [self](engine::Camera& c) {
        if (CameraFogSwitcher* s = self.Get()) s->BeforeRender(c);
    };
    _after = [self](engine::Camera& c) {
        if (CameraFogSwitcher* s = self.Get()) s->AfterRender(c);
    };
    // The callbacks are kept in members because OnDisabled passes the same ones to Remove.
    RenderHooks::OnBeforeCameraRender.Add(_before);
    RenderHooks::OnAfterCameraRender.Add(_after);
}

void CameraFogSwitcher::OnDisabled() {
    RenderHooks::OnBeforeCameraRender.Remove(_before);
    RenderHooks::OnAfterCameraRender.Remove(_after);
    _before = nullptr;
    _after = nullptr;
    if (_switched) {
        RenderSettings::fog = fogEnabledOrigin;
        _switched = false;
    }
}

bool CameraFogSwitcher::IsOwnCamera(const engine::Camera& camera) const {
    // Compares the objects' addresses, so it matches a camera on this very object only.
    return &camera.gameObject() == &gameObject();
}

void CameraFogSwitcher::BeforeRender(engine::Camera& camera) {
    if (!IsOwnCamera(camera)) return;
    fogEnabledOrigin = RenderSettings::fog;
    RenderSettings::fog = fogEnabled;
    _switched = true;
}

void CameraFogSwitcher::AfterRender(engine::Camera& camera) {
    // Enabled while its camera was rendering: there is nothing saved to put back.
    if (!_switched || !IsOwnCamera(camera)) return;
    RenderSettings::fog = fogEnabledOrigin;
    _switched = false;
}

} // namespace Frameworks::Components::Cameras
