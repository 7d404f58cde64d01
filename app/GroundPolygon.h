#pragma once
#include <array>
#include "engine/math/Vector2.h"

// A convex polygon in the ground plane (x, z as Vector2 x, y), counter-clockwise
// seen from above, used by the bot's flight model. Made as the places a
// knife's centre can take while its box touches another box: the Minkowski
// sum of the two rectangles, so a point test on the centre is a box test.
class GroundPolygon {
public:
    // A rectangle: centre, half extents along its own x and z, yaw in degrees
    // (positive turns +z toward +x).
    struct Rect {
        engine::Vector2 center;
        engine::Vector2 half;
        float yaw = 0;
    };
    // Where a segment meets the polygon, as fractions of the segment.
    struct Crossing {
        bool hit = false;
        float enter = 0, exit = 0;
        // Outward normal of the edge the segment enters by; zero when it
        // starts inside.
        engine::Vector2 normal;
    };

    static constexpr int MAX_VERTICES = 8;

    // The centres of a box `knife` (centred at the origin) touching `box`.
    static GroundPolygon Touching(const Rect& box, const Rect& knife);

    // The segment a + (b - a) t, t in 0..1, against this polygon moved by `shift`.
    Crossing Cross(engine::Vector2 a, engine::Vector2 b, engine::Vector2 shift = {}) const;
    // For a point inside: the edge it is nearest to leave by, as its outward
    // normal and the depth to go.
    engine::Vector2 NearestExit(engine::Vector2 p, float& depth) const;

    int count() const { return _count; }
    engine::Vector2 vertex(int i) const { return _vertices[static_cast<std::size_t>(i)]; }
    engine::Vector2 min() const { return _min; }
    engine::Vector2 max() const { return _max; }

private:
    std::array<engine::Vector2, MAX_VERTICES> _vertices{};
    std::array<engine::Vector2, MAX_VERTICES> _normals{};
    std::array<float, MAX_VERTICES> _offsets{};
    int _count = 0;
    engine::Vector2 _min, _max;
};
