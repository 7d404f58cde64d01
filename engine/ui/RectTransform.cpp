/*
 * Keeps a UI rectangle and its Transform's local position in step and derives sizes, corners and
 * boxes from them. Sync is the centre: it brings the parent chain up to date, takes in a local
 * position written elsewhere, writes back the wanted one and returns the rect. Setters call it
 * before and after a change, and readers that depend on the position or the parent's size call it
 * first. LookUp caches the needed components as handles. The sync state is mutable so that const
 * readers can do this work.
 */
#include "engine/ui/RectTransform.h"
#include <algorithm>
#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"

namespace engine {

namespace {
Rect CenteredRect(Vector2 size) { return {-size.x * 0.5f, -size.y * 0.5f, size.x, size.y}; }

ObjectHandle HandleOf(const Object* o) { return o ? o->Handle() : ObjectHandle{}; }

// The live object behind a handle taken from a T, or nullptr.
template <class T>
const T* Live(ObjectHandle h) {
    return static_cast<const T*>(Object::Resolve(h));
}
} // namespace

// Copied makes the first Sync of the copy keep this anchored position instead of deriving one from
// the Transform, as Fresh would.
RectTransform::RectTransform(const RectTransform& other)
    : Component(other),
      _anchorMin(other._anchorMin),
      _anchorMax(other._anchorMax),
      _pivot(other._pivot),
      _sizeDelta(other._sizeDelta),
      _anchoredPosition(other._anchoredPosition),
      _state(other._state == SyncState::Fresh ? SyncState::Fresh : SyncState::Copied) {
    // A local position written to the original since its last sync moves the copy too.
    if (other._state != SyncState::Synced) return;
    // With 10 synced and 15 now on the Transform, the copy's anchored x grows by 5. If the
    // original's Transform cannot be reached, the stored position stands.
    try {
        const Vector3 local = other.transform().localPosition();
        _anchoredPosition += Vector2{local.x, local.y} - other._syncedLocal;
    } catch (const NullReferenceError&) {}
}

const RectTransform::Lookups& RectTransform::LookUp() const {
    const GameObject& g = gameObject();
    const GameObject* p = g.parent();
    const ObjectHandle parent = p ? p->Handle() : ObjectHandle{};
    Lookups& l = _lookups;
    // All keys must match. A RectTransform added to the parent, for example, takes over from a
    // Canvas there as the source of the parent rect.
    if (l.valid && l.parent == parent && l.ownVersion == g.componentsVersion() &&
        (!p || l.parentVersion == p->componentsVersion()))
        return l;
    l.valid = true;
    l.parent = parent;
    l.ownVersion = g.componentsVersion();
    l.parentVersion = p ? p->componentsVersion() : 0;
    l.ownCanvas = HandleOf(g.GetComponent<Canvas>());
    const RectTransform* prt = p ? p->GetComponent<RectTransform>() : nullptr;
    l.parentRect = HandleOf(prt);
    l.parentCanvas = p && !prt ? HandleOf(p->GetComponent<Canvas>()) : ObjectHandle{};
    return l;
}

Rect RectTransform::ParentRect(const Lookups& lookups) const {
    // Recurses up the parents, each placed before its rect is used, until a canvas or a parent
    // without either component ends the chain.
    if (const auto* prt = Live<RectTransform>(lookups.parentRect)) return prt->Sync();
    if (const auto* c = Live<Canvas>(lookups.parentCanvas)) {
        c->UpdateTransform();
        return CenteredRect(c->size());
    }
    return {};
}

Rect RectTransform::Sync() const {
    const Lookups& lookups = LookUp();
    // Only a root canvas leaves here, before the sync state is touched; a nested canvas is placed
    // by its anchors like other rects.
    if (const auto* c = Live<Canvas>(lookups.ownCanvas); c && c->isRootCanvas()) {
        c->UpdateTransform();
        // The canvas drives this object: its rect is the screen in canvas units
        // around the centre, whatever the anchor values say.
        return CenteredRect(c->size());
    }
    const Rect parent = ParentRect(lookups);
    const Vector2 minPos = parent.Min() + Vector2::Scale(parent.Size(), _anchorMin);
    const Vector2 maxPos = parent.Min() + Vector2::Scale(parent.Size(), _anchorMax);
    const Vector2 span = maxPos - minPos;
    // The point the anchored position is measured from. Parent x -100 and width 200, anchors 0 and
    // 1, pivot 0.25: the span is 200 and the reference -50.
    const Vector2 reference = minPos + Vector2::Scale(span, _pivot);

    Transform& t = transform();
    const Vector3 local = t.localPosition();
    const Vector2 localXY{local.x, local.y};
    // A local position that differs from the last one written here was set elsewhere and wins. A
    // Copied rect skips this, so its anchored position wins instead.
    if (_state == SyncState::Fresh || (_state == SyncState::Synced && localXY != _syncedLocal))
        _anchoredPosition = localXY - reference;
    const Vector2 wanted = reference + _anchoredPosition;
    if (wanted != localXY) t.SetLocalPosition({wanted.x, wanted.y, local.z});
    _syncedLocal = wanted;
    _state = SyncState::Synced;

    const Vector2 size = span + _sizeDelta;
    return {-_pivot.x * size.x, -_pivot.y * size.y, size.x, size.y};
}

void RectTransform::SetAnchorMin(Vector2 v) {
    // The first Sync takes in an outside move under the old anchors; read after the change, it
    // would be measured from the wrong reference. The second moves the Transform to fit. The other
    // setters follow the same pattern.
    Sync();
    _anchorMin = v;
    Sync();
}

void RectTransform::SetAnchorMax(Vector2 v) {
    Sync();
    _anchorMax = v;
    Sync();
}

void RectTransform::SetAnchors(Vector2 min, Vector2 max) {
    Sync();
    _anchorMin = min;
    _anchorMax = max;
    Sync();
}

void RectTransform::SetPivot(Vector2 v) {
    Sync();
    _pivot = v;
    Sync();
}

Vector2 RectTransform::anchoredPosition() const {
    Sync();
    return _anchoredPosition;
}

void RectTransform::SetAnchoredPosition(Vector2 v) {
    Sync();
    _anchoredPosition = v;
    Sync();
}

void RectTransform::SetAnchoredPositionX(float x) {
    Sync();
    _anchoredPosition.x = x;
    Sync();
}

void RectTransform::SetAnchoredPositionY(float y) {
    Sync();
    _anchoredPosition.y = y;
    Sync();
}

void RectTransform::SetSizeDelta(Vector2 v) {
    Sync();
    _sizeDelta = v;
    Sync();
}

Vector2 RectTransform::offsetMin() const {
    const Vector2 a = anchoredPosition();
    return a - Vector2::Scale(_sizeDelta, _pivot);
}

Vector2 RectTransform::offsetMax() const {
    const Vector2 a = anchoredPosition();
    return a + Vector2::Scale(_sizeDelta, Vector2::One() - _pivot);
}

void RectTransform::SetOffsetMin(Vector2 v) {
    // The opposite corner is read first because it has to stay put. Min 10, max 110, pivot 0.5 and
    // a new min of 30 give size delta 80 and anchored position 70, so max is still 110.
    const Vector2 max = offsetMax();
    const Vector2 size = max - v;
    Sync();
    _sizeDelta = size;
    _anchoredPosition = v + Vector2::Scale(size, _pivot);
    Sync();
}

void RectTransform::SetOffsetMax(Vector2 v) {
    const Vector2 min = offsetMin();
    const Vector2 size = v - min;
    Sync();
    _sizeDelta = size;
    _anchoredPosition = min + Vector2::Scale(size, _pivot);
    Sync();
}

void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size) {
    Sync();
    // Parent width 200 with anchors 0.25 and 0.75 spans 100, so size 150 stores a size delta of
    // 50. The size holds until the parent's size or the anchors change.
    const Rect parent = ParentRect(LookUp());
    if (axis == Axis::Horizontal)
        _sizeDelta.x = size - parent.width * (_anchorMax.x - _anchorMin.x);
    else
        _sizeDelta.y = size - parent.height * (_anchorMax.y - _anchorMin.y);
    Sync();
}

Vector3 RectTransform::localScale() const { return transform().localScale(); }

Quaternion RectTransform::localRotation() const { return transform().localRotation(); }

Rect RectTransform::rect() const { return Sync(); }

void RectTransform::GetWorldCorners(Vector3 (&corners)[4]) const {
    // Has to come before TransformPoint, since Sync may move the Transform.
    const Rect r = Sync();
    const Transform& t = transform();
    corners[0] = t.TransformPoint({r.x, r.y, 0});
    corners[1] = t.TransformPoint({r.x, r.YMax(), 0});
    corners[2] = t.TransformPoint({r.XMax(), r.YMax(), 0});
    corners[3] = t.TransformPoint({r.XMax(), r.y, 0});
}

Rect RectTransform::screenRect() const {
    Vector3 c[4];
    GetWorldCorners(c);
    // Rotation or negative scale can make any corner the extreme one, so all four are compared.
    float x0 = c[0].x, x1 = c[0].x, y0 = c[0].y, y1 = c[0].y;
    for (const Vector3& p : c) {
        x0 = std::min(x0, p.x);
        x1 = std::max(x1, p.x);
        y0 = std::min(y0, p.y);
        y1 = std::max(y1, p.y);
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

Rect RectTransform::canvasRect() const {
    const Canvas* c = canvas();
    if (!c) return screenRect();
    Vector3 corners[4];
    GetWorldCorners(corners);
    const Transform& ct = c->transform();
    // The canvas rect is centred on its local origin; adding half the size puts zero at the
    // lower-left corner, so local x -540 on a canvas 1080 wide becomes 0.
    const Vector2 half = c->size() * 0.5f;
    float x0 = 0, x1 = 0, y0 = 0, y1 = 0;
    for (int i = 0; i < 4; ++i) {
        const Vector3 p = ct.InverseTransformPoint(corners[i]);
        const float x = p.x + half.x, y = p.y + half.y;
        if (i == 0 || x < x0) x0 = x;
        if (i == 0 || x > x1) x1 = x;
        if (i == 0 || y < y0) y0 = y;
        if (i == 0 || y > y1) y1 = y;
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

Vector2 RectTransform::screenCenter() const {
    const Rect r = Sync();
    // Differs from the Transform's position unless the pivot is 0.5: pivot 0 and width 100 put the
    // centre at local x 50.
    const Vector2 c = r.Center();
    const Vector3 w = transform().TransformPoint({c.x, c.y, 0});
    return {w.x, w.y};
}

Vector2 RectTransform::pixelScale() const {
    Sync();
    const Vector3 s = transform().lossyScale();
    return {s.x, s.y};
}

Canvas* RectTransform::canvas() const {
    // The walk goes on to the top, so an outer canvas replaces a nested one found earlier.
    Canvas* found = nullptr;
    for (const GameObject* g = &gameObject(); g; g = g->parent())
        if (auto* c = g->GetComponent<Canvas>()) found = c;
    return found;
}

} // namespace engine
