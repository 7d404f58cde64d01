#pragma once
#include <cstdint>
#include "engine/core/Component.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace engine {

class Canvas;

// The rectangle of a UI object, kept next to the object's Transform. The
// anchors are fractions of the parent's rect, the pivot a fraction of this
// rect; anchoredPosition places the pivot relative to the point between the
// anchors chosen by the pivot, and sizeDelta is the size beyond the anchors'
// span. Units are canvas units (the parent's local units). Rotation and scale
// are the Transform's.
//
// The Transform's local x and y follow the anchored position: reading or
// writing any value here first takes in a local position written to the
// Transform meanwhile (a tween, SetParent keeping the world pose), then
// writes the local position that the anchored position gives under the
// parent's current rect. A copy keeps the anchored position of its original.
// The rect of the Canvas's own object is the canvas; the parent rect of an
// object whose parent has no RectTransform is the Canvas there, or empty.
class RectTransform : public Component {
public:
    enum class Axis { Horizontal = 0, Vertical = 1 };

    RectTransform() = default;
    RectTransform(const RectTransform& other);

    Vector2 anchorMin() const { return _anchorMin; }
    void SetAnchorMin(Vector2 v);
    Vector2 anchorMax() const { return _anchorMax; }
    void SetAnchorMax(Vector2 v);
    // Sets both anchors to the same point.
    void SetAnchors(Vector2 min, Vector2 max);
    Vector2 pivot() const { return _pivot; }
    void SetPivot(Vector2 v);
    Vector2 anchoredPosition() const;
    void SetAnchoredPosition(Vector2 v);
    void SetAnchoredPositionX(float x);
    void SetAnchoredPositionY(float y);
    Vector2 sizeDelta() const { return _sizeDelta; }
    void SetSizeDelta(Vector2 v);
    // Lower-left and upper-right corners relative to their anchors.
    Vector2 offsetMin() const;
    void SetOffsetMin(Vector2 v);
    Vector2 offsetMax() const;
    void SetOffsetMax(Vector2 v);
    // Keeps the anchors and sets sizeDelta so the rect has this size on the axis.
    void SetSizeWithCurrentAnchors(Axis axis, float size);

    Vector3 localScale() const;
    Quaternion localRotation() const;

    // In own units, relative to the pivot (x, y is the lower-left corner).
    Rect rect() const;
    // Bottom-left, top-left, top-right, bottom-right in world space, which
    // under an overlay canvas is screen pixels (z aside).
    void GetWorldCorners(Vector3 (&corners)[4]) const;
    // The corners' bounding box in screen pixels.
    Rect screenRect() const;
    // The corners' bounding box in canvas units from the canvas's lower-left
    // corner; the screen rect when there is no canvas above.
    Rect canvasRect() const;
    // The rect's centre in screen pixels.
    Vector2 screenCenter() const;
    // Pixels per own unit along x and y (lossy scale), for drawing.
    Vector2 pixelScale() const;
    // The root canvas above (or on) this object, or nullptr.
    Canvas* canvas() const;

private:
    enum class SyncState { Fresh, Copied, Synced };

    // What Sync looks up on this object and its parent, kept until the
    // parent changes or either object's components change. Plain handles,
    // not Refs: a look-up made while a tree is being copied must not be
    // redirected into the copy.
    struct Lookups {
        ObjectHandle parent;
        std::uint32_t ownVersion = 0;
        std::uint32_t parentVersion = 0;
        bool valid = false;
        ObjectHandle ownCanvas; // a Canvas
        ObjectHandle parentRect; // a RectTransform
        ObjectHandle parentCanvas; // a Canvas, only when the parent has no RectTransform
    };

    // Brings this rect and its parents up to date; returns this rect.
    Rect Sync() const;
    Rect ParentRect(const Lookups& lookups) const;
    const Lookups& LookUp() const;

    Vector2 _anchorMin{0.5f, 0.5f};
    Vector2 _anchorMax{0.5f, 0.5f};
    Vector2 _pivot{0.5f, 0.5f};
    Vector2 _sizeDelta{100, 100};
    mutable Vector2 _anchoredPosition;
    // The local x, y last written to the Transform, to see writes made elsewhere.
    mutable Vector2 _syncedLocal;
    mutable SyncState _state = SyncState::Fresh;
    // Not copied: a copy looks its own up.
    mutable Lookups _lookups;
};

} // namespace engine
