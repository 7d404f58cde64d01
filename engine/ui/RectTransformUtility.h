#pragma once
#include "engine/math/Vector2.h"

namespace engine {

class RectTransform;

// Screen-point tests against UI rectangles of overlay canvases (world space
// is screen pixels there): the point is carried along the view axis onto the
// rectangle's plane, so rotated and scaled rectangles are exact.
class RectTransformUtility {
public:
    // Edges count as inside. A rectangle scaled to nothing along an axis, or
    // turned edge-on to the screen, contains no point.
    static bool RectangleContainsScreenPoint(const RectTransform& rect, Vector2 screenPoint);
    // The point in the rectangle's local units relative to its pivot; false,
    // with `localPoint` left alone, when the plane cannot be reached.
    static bool ScreenPointToLocalPointInRectangle(const RectTransform& rect, Vector2 screenPoint, Vector2& localPoint);
};

} // namespace engine
