#pragma once
#include <string>
#include <string_view>
#include <vector>
#include "engine/math/Vector2.h"

namespace engine {

// The shapes a SpriteRenderer can name, process-wide, in registration order.
// A shape is drawn inside the sprite's rect, tinted by the sprite's colour.
// The engine registers "Circle" (the disc inscribed in the rect) and "Trail"
// (a streak fading towards the rect's bottom edge); content registers its
// own at start-up. A name that is not registered draws the plain rect. Main
// thread only; tests reset it to the engine's own shapes.
class SpriteRegistry {
public:
    // One convex polygon of a silhouette, its points in the rect's own
    // coordinates (u across, v up, both 0..1), counter-clockwise; `shade`
    // multiplies the sprite's red, green and blue (1 keeps the colour).
    struct Part {
        std::vector<Vector2> points;
        float shade = 1;
    };
    struct Shape {
        enum class Kind { Rect, Disc, Streak, Silhouette };
        Kind kind = Kind::Rect;
        // The silhouette's polygons, drawn in order; empty for the other kinds.
        std::vector<Part> parts;

        static Shape Disc() { return {Kind::Disc, {}}; }
        static Shape Streak() { return {Kind::Streak, {}}; }
        static Shape Silhouette(std::vector<Part> parts) { return {Kind::Silhouette, std::move(parts)}; }
    };

    SpriteRegistry() = delete;

    // Stores the shape under `name`, replacing a shape of that name in its
    // place. Refused (false): an empty name, or a silhouette without parts or
    // with a part of fewer than three points.
    static bool Register(std::string_view name, Shape shape);
    // The shape of that name, or nullptr; the pointer lives until the next Register or Reset.
    static const Shape* Find(std::string_view name);
    // Back to the engine's own shapes only.
    static void Reset();
};

} // namespace engine
