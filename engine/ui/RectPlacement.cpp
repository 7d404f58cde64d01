/*
 * Builds placements and writes them through RectTransform's setters, to an existing rect or to a
 * newly created object.
 */
#include "engine/ui/RectPlacement.h"
#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace engine {

RectPlacement RectPlacement::Stretch() { return {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}}; }

// Equal anchors span nothing, so the size delta is the rect's whole size.
RectPlacement RectPlacement::At(Vector2 anchor, Vector2 position, Vector2 size) {
    return {anchor, anchor, {0.5f, 0.5f}, position, size};
}

void RectPlacement::ApplyTo(RectTransform& rect) const {
    rect.SetAnchors(anchorMin, anchorMax);
    rect.SetPivot(pivot);
    rect.SetSizeDelta(size);
    // Set last, so it replaces the anchored position that a fresh rect took from its Transform in
    // the setters above.
    rect.SetAnchoredPosition(position);
}

GameObject* RectPlacement::CreateRect(const std::string& name, GameObject* parent) const {
    GameObject* g = GameObject::Create(name, parent);
    ApplyTo(*g->AddComponent<RectTransform>());
    return g;
}

} // namespace engine
