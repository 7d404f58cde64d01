#pragma once
#include <string>
#include "engine/math/Vector2.h"

namespace engine {

class GameObject;
class RectTransform;

// Where a rect sits in its parent, in canvas units: anchors (0..1 of the
// parent on each axis), pivot (0..1 of the rect), anchored position and size
// (the size delta: with anchors apart, what the rect adds to their span).
struct RectPlacement {
    Vector2 anchorMin{0.5f, 0.5f};
    Vector2 anchorMax{0.5f, 0.5f};
    Vector2 pivot{0.5f, 0.5f};
    Vector2 position;
    Vector2 size{100, 100};

    // The whole of the parent.
    static RectPlacement Stretch();
    // A rect of `size` centred on one point of the parent (0..1 on each axis), moved by `position`.
    static RectPlacement At(Vector2 anchor, Vector2 position, Vector2 size);

    void ApplyTo(RectTransform& rect) const;
    // A new object under `parent` (none: a root) with a RectTransform placed so.
    GameObject* CreateRect(const std::string& name, GameObject* parent) const;
};

} // namespace engine
