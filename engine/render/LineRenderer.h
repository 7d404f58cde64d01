#pragma once
#include <span>
#include <vector>
#include "engine/math/Vector3.h"
#include "engine/render/StrokeRenderer.h"

namespace engine {

// A polyline through `positionCount` points, in world space or in its
// object's space. Width and colour run from the start values at the first
// point to the end values at the last. Storage grows only when the count
// passes every count used before, so rebuilding the line each frame does
// not allocate.
class LineRenderer : public StrokeRenderer {
public:
    LineRenderer();
    LineRenderer(const LineRenderer& other) = default;

    bool useWorldSpace = true;
    // Joins the last point back to the first.
    bool loop = false;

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

private:
    std::vector<Vector3> _positions;
    std::size_t _count = 0;
};

} // namespace engine
