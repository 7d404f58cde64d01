/*
 * Stores a line's points in a vector that grows but never shrinks, with _count marking how many
 * are in use. Readers and writers must therefore respect _count, not the vector's size.
 */
#include "engine/render/LineRenderer.h"
#include <algorithm>
#include <stdexcept>
#include <string>
#include "engine/core/GameObject.h"

namespace engine {

namespace {
constexpr std::size_t INITIAL_CAPACITY = 8;
} // namespace

LineRenderer::LineRenderer() { _positions.reserve(INITIAL_CAPACITY); }

void LineRenderer::SetPositionCount(int count) {
    const std::size_t n = count > 0 ? static_cast<std::size_t>(count) : 0;
    if (n > _positions.size()) _positions.resize(n);
    // Slots past the old count can still hold points from a longer line. Going from 5 points to 2
    // and then to 4 resets slots 2 and 3 to the origin.
    for (std::size_t i = _count; i < n; ++i) _positions[i] = Vector3();
    _count = n;
}

void LineRenderer::SetPosition(int index, Vector3 position) {
    if (index < 0 || static_cast<std::size_t>(index) >= _count)
        throw std::out_of_range("[LineRenderer] Index " + std::to_string(index) + " is outside the " +
                                std::to_string(_count) + " points");
    _positions[static_cast<std::size_t>(index)] = position;
}

Vector3 LineRenderer::GetPosition(int index) const {
    if (index < 0 || static_cast<std::size_t>(index) >= _count)
        throw std::out_of_range("[LineRenderer] Index " + std::to_string(index) + " is outside the " +
                                std::to_string(_count) + " points");
    return _positions[static_cast<std::size_t>(index)];
}

void LineRenderer::SetPositions(std::span<const Vector3> positions) {
    // Setting the count first makes room for the copy.
    SetPositionCount(static_cast<int>(positions.size()));
    std::copy(positions.begin(), positions.end(), _positions.begin());
}

int LineRenderer::GetPositions(std::span<Vector3> out) const {
    // A short `out` gets the leading points; a longer one keeps its remaining elements unchanged.
    const std::size_t n = std::min(out.size(), _count);
    std::copy_n(_positions.begin(), n, out.begin());
    return static_cast<int>(n);
}

Vector3 LineRenderer::GetWorldPosition(int index) const {
    // GetPosition does the range check, so a bad index throws here too.
    const Vector3 p = GetPosition(index);
    return useWorldSpace ? p : transform().TransformPoint(p);
}

} // namespace engine
