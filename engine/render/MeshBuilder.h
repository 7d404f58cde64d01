#pragma once
#include <span>
#include "engine/render/MeshData.h"
#include "engine/math/Color.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace engine {

// Appends low-poly shapes to a MeshData, each in the current colour and
// placed by the current pose (scale, then rotation, then offset). Every
// face is wound so its outer side is the front. Shapes that would pass the
// 16-bit vertex limit are dropped whole (and counted in overflowed()).
class MeshBuilder {
public:
    explicit MeshBuilder(MeshData& out) : _out(out) {}

    // The colour of what follows; `paint` marks the main surface, which
    // takes the material's colour (the rest are details that keep theirs).
    void SetColor(Color c, bool paint = false) {
        _color = c;
        _paint = paint;
    }
    void SetPose(Vector3 offset, Quaternion rotation = Quaternion::Identity(), Vector3 scale = Vector3::One());
    void ResetPose() { SetPose(Vector3::Zero()); }

    // One face; `outward` is the side that faces out (in shape space).
    void Triangle(Vector3 a, Vector3 b, Vector3 c, Vector3 outward);
    // Corners in order around the face.
    void Quad(Vector3 a, Vector3 b, Vector3 c, Vector3 d, Vector3 outward);
    // An axis-aligned box.
    void Box(Vector3 center, Vector3 size);
    // A frustum about the y axis from `bottomRadius` at y0 to `topRadius` at
    // y1 (a radius of 0 makes a cone), with optional caps.
    void Frustum(Vector3 base, float bottomRadius, float topRadius, float height, int segments, bool capBottom = true,
                 bool capTop = true);
    // A flat disc in the xz plane facing `outward` (up or down).
    void Disc(Vector3 center, float radius, int segments, Vector3 outward);
    // A closed lathe about the y axis through the profile points (radius, y),
    // bottom first; ends off the axis are closed by flat caps when asked.
    void Lathe(std::span<const Vector2> profile, Vector3 base, int segments, bool capEnds = true);
    // An ellipsoid cut to the part between yMin and yMax (fractions -1..1 of
    // the y radius), closed by flat caps where it is cut.
    void Ellipsoid(Vector3 center, Vector3 radii, int rings, int segments, float yMin = -1, float yMax = 1,
                   Color capColor = Color::White());
    // A flat polygon (convex, counter-clockwise in x, y) extruded along z
    // from z0 to z1.
    void Prism(std::span<const Vector2> polygon, float z0, float z1);

    int overflowed() const { return _overflowed; }

private:
    std::uint16_t Emit(Vector3 p, Color c);
    bool Room(std::size_t vertices);
    Vector3 Place(Vector3 p) const;

    MeshData& _out;
    Color _color = Color::White();
    bool _paint = false;
    Vector3 _offset;
    Quaternion _rotation = Quaternion::Identity();
    Vector3 _scale = Vector3::One();
    int _overflowed = 0;
};

} // namespace engine
