#pragma once
#include <span>
#include <vector>
#include "engine/math/Color.h"
#include "engine/math/Vector3.h"
#include "engine/render/Renderer.h"

namespace engine {

// A polyline through `positionCount` points, in world space or in its
// object's space. Width and colour run from the start values at the first
// point to the end values at the last. Storage grows only when the count
// passes every count used before, so rebuilding the line each frame does
// not allocate.
class LineRenderer : public Renderer {
public:
    LineRenderer();
    LineRenderer(const LineRenderer& other) = default;

    bool useWorldSpace = true;
    // Joins the last point back to the first.
    bool loop = false;
    float startWidth = 1;
    float endWidth = 1;
    float widthMultiplier = 1;
    Color startColor = Color::White();
    Color endColor = Color::White();

    int positionCount() const { return static_cast<int>(_count); }
    // New points are the origin; negative counts as 0.
    void SetPositionCount(int count);
    // Raises std::out_of_range outside 0..positionCount-1.
    void SetPosition(int index, Vector3 position);
    Vector3 GetPosition(int index) const;
    // Sets the count to the span's size and copies the points.
    void SetPositions(std::span<const Vector3> positions);
    // Copies up to out.size() points; returns how many were copied.
    int GetPositions(std::span<Vector3> out) const;
    // The points in use (world or local as `useWorldSpace` says).
    std::span<const Vector3> positions() const { return {_positions.data(), _count}; }
    // A point in world space whatever `useWorldSpace` is.
    Vector3 GetWorldPosition(int index) const;

    // Width and colour at t along the line, 0 at the first point, 1 at the last.
    float WidthAt(float t) const;
    Color ColorAt(float t) const;

private:
    std::vector<Vector3> _positions;
    std::size_t _count = 0;
};

} // namespace engine
