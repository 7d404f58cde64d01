/*
 * Poses a root canvas from the screen size and scale factor, and refreshes the layout below it.
 * SyncLayout sets the pose first and then walks the tree, so rects are read against the current
 * pose; a nested canvas skips the pose but still has its subtree walked.
 */
#include "engine/ui/Canvas.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiPointerSystem.h"

namespace engine {

namespace {
void SyncTree(const GameObject& g) {
    // The result is dropped: rect() is called for the update it triggers, parents before the
    // children that depend on their size.
    if (const auto* rt = g.GetComponent<RectTransform>()) rt->rect();
    for (const auto& child : g.children()) SyncTree(*child);
}
} // namespace

const CanvasScaler* Canvas::Scaler() const {
    const GameObject& g = gameObject();
    ScalerLookup& l = _scalerLookup;
    // A failed search is cached too, as an empty handle, so an object without a scaler is not
    // searched again until its components change.
    if (!l.valid || l.version != g.componentsVersion()) {
        const CanvasScaler* found = g.GetComponent<CanvasScaler>();
        l.scaler = found ? found->Handle() : ObjectHandle{};
        l.version = g.componentsVersion();
        l.valid = true;
    }
    return static_cast<const CanvasScaler*>(Object::Resolve(l.scaler));
}

float Canvas::scaleFactor() const {
    const CanvasScaler* scaler = Scaler();
    return scaler ? scaler->ScaleFactor() : 1.0f;
}

Vector2 Canvas::size() const {
    const World& w = World::Current();
    const float s = scaleFactor();
    // A 1920 by 1080 screen at factor 1.5 gives 1280 by 720 units.
    return {static_cast<float>(w.screenWidth()) / s, static_cast<float>(w.screenHeight()) / s};
}

Rect Canvas::pixelRect() const {
    const World& w = World::Current();
    return {0, 0, static_cast<float>(w.screenWidth()), static_cast<float>(w.screenHeight())};
}

bool Canvas::isRootCanvas() const {
    const GameObject* p = gameObject().parent();
    // The search starts at the parent, so this canvas does not find itself.
    return !p || !p->GetComponentInParent<Canvas>(true);
}

void Canvas::UpdateTransform() const {
    if (!isRootCanvas()) return;
    Transform& t = transform();
    const Rect screen = pixelRect();
    const float s = scaleFactor();
    const Vector3 centre{screen.width * 0.5f, screen.height * 0.5f, 0};
    const Transform* parent = t.parent();
    // Written only when different, so reading a rect never disturbs a steady Transform.
    if (t.position() != centre) t.SetPosition(centre);
    if (t.rotation() != Quaternion::Identity()) t.SetRotation(Quaternion::Identity());
    Vector3 scale{s, s, s};
    if (parent) {
        const Vector3 ps = parent->lossyScale();
        // Dividing by the parent's scale cancels it out: s = 2 under a parent scale of (4, 1, 0)
        // gives (0.5, 2, 2), the zero axis keeping s to avoid a division by zero.
        auto safe = [](float v, float k) { return k == 0 ? v : v / k; };
        scale = {safe(s, ps.x), safe(s, ps.y), safe(s, ps.z)};
    }
    if (t.localScale() != scale) t.SetLocalScale(scale);
}

void Canvas::SyncLayout() const {
    UpdateTransform();
    SyncTree(gameObject());
}

void Canvas::OnCreate() { UiPointerSystem::For(World::Current()).Register(*this); }

} // namespace engine
