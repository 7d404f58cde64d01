/*
 * Defines the two static events that RenderCamera invokes around drawing.
 */
#include "engine/render/RenderHooks.h"

namespace engine {

StaticEvent<Camera&> RenderHooks::OnBeforeCameraRender;
StaticEvent<Camera&> RenderHooks::OnAfterCameraRender;

} // namespace engine
