#pragma once
#include <cstddef>
#include <span>
#include <vector>
#include "engine/math/Vector3.h"
#include "engine/render/StrokeRenderer.h"

namespace engine {

// A trail left behind by its object. After each frame's per-frame work, a
// trail that is emitting records its object's world position as a new point
// once the object is at least `minVertexDistance` from the last one; points
// older than `time` seconds of game time are dropped. Points live in a ring
// sized once (`capacity`): when it is full the oldest point makes room, so
// recording never allocates. Width and colour run from the start values at
// the newest point to the end values at the oldest.
class TrailRenderer : public StrokeRenderer {
public:
    static constexpr int DEFAULT_CAPACITY = 256;

    TrailRenderer();
    TrailRenderer(const TrailRenderer& other) = default;

    // Seconds a point lives; 0 or less keeps only the newest point for one frame.
    float time = 5;
    // World distance the object must move before a new point is recorded.
    float minVertexDistance = 0.1f;
    // Off: no new points; the old ones still expire.
    bool emitting = true;

    int positionCount() const { return static_cast<int>(_count); }
    // Point `index`, 0 the oldest; raises std::out_of_range outside 0..positionCount-1.
    Vector3 GetPosition(int index) const;
    // Game time at which point `index` was recorded; same range rule.
    double GetPointTime(int index) const;
    // Copies up to out.size() points, oldest first; returns how many.
    int GetPositions(std::span<Vector3> out) const;
    // Records a point now, whatever the distance rule says.
    void AddPosition(Vector3 position);
    // Drops every point.
    void Clear() { _count = 0; }

    int capacity() const { return static_cast<int>(_ring.size()); }
    // Resizes the ring (at least 1) and drops every point.
    void SetCapacity(int points);

    void OnAfterFrame() override;

private:
    struct Point {
        Vector3 position;
        double time = 0;
    };
    const Point& At(int index) const;
    void DropExpired(double now);
    void Push(Vector3 position, double now);

    std::vector<Point> _ring;
    std::size_t _oldest = 0;
    std::size_t _count = 0;
};

} // namespace engine
