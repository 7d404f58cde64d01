/*
 * Places and scales a world object each frame so that it covers a canvas rect as the camera sees
 * it.
 */
#include "framework/components/ScreenRectFollower.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/ui/RectTransform.h"

namespace Frameworks::Components::Utils {

void ScreenRectFollower::OnAfterFrame() {
    const engine::RectTransform* rect = target.Get();
    const engine::Camera* cam = camera.Get();
    if (!rect || !cam || distance <= 0) return;
    const engine::Rect r = rect->screenRect();
    if (r.height <= 0) return;
    const engine::Vector2 c = r.Center();
    // Both points lie at the same depth on the rect's vertical middle line, so their distance is
    // the rect's height in world units at that depth, and their midpoint is its centre.
    const engine::Vector3 bottom = cam->ScreenToWorldPoint({c.x, r.y, distance});
    const engine::Vector3 top = cam->ScreenToWorldPoint({c.x, r.y + r.height, distance});
    const float height = engine::Vector3::Distance(top, bottom);
    engine::Transform& t = transform();
    t.SetPosition((top + bottom) * 0.5f);
    t.SetRotation(cam->transform().rotation());
    t.SetLocalScale({height, height, height});
}

} // namespace Frameworks::Components::Utils
