/*
 * Records an object's path as timed points in a ring buffer, with _oldest marking the first live
 * slot and _count how many follow it. OnAfterFrame expires old points and then may add one; Push
 * adds at the newest end. Indices wrap modulo the ring's size, which therefore must never be 0.
 */
#include "engine/render/TrailRenderer.h"
#include <algorithm>
#include <stdexcept>
#include <string>
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"

namespace engine {

TrailRenderer::TrailRenderer() : _ring(DEFAULT_CAPACITY) {}

const TrailRenderer::Point& TrailRenderer::At(int index) const {
    if (index < 0 || static_cast<std::size_t>(index) >= _count)
        throw std::out_of_range("[TrailRenderer] Index " + std::to_string(index) + " is outside the " +
                                std::to_string(_count) + " points");
    // With 4 slots and _oldest at 3, index 2 is slot (3 + 2) % 4 = 1.
    return _ring[(_oldest + static_cast<std::size_t>(index)) % _ring.size()];
}

Vector3 TrailRenderer::GetPosition(int index) const { return At(index).position; }

double TrailRenderer::GetPointTime(int index) const { return At(index).time; }

int TrailRenderer::GetPositions(std::span<Vector3> out) const {
    const std::size_t n = std::min(out.size(), _count);
    for (std::size_t i = 0; i < n; ++i) out[i] = _ring[(_oldest + i) % _ring.size()].position;
    return static_cast<int>(n);
}

void TrailRenderer::AddPosition(Vector3 position) { Push(position, Time::time()); }

void TrailRenderer::SetCapacity(int points) {
    _ring.assign(static_cast<std::size_t>(std::max(1, points)), Point{});
    _oldest = 0;
    _count = 0;
}

void TrailRenderer::OnAfterFrame() {
    const double now = Time::time();
    // Expiry comes first, so it also runs when not emitting, and a trail left without points
    // records one even if the object stands still.
    DropExpired(now);
    if (!emitting) return;
    const Vector3 here = transform().position();
    if (_count > 0) {
        const Vector3 last = _ring[(_oldest + _count - 1) % _ring.size()].position;
        const float step = std::max(0.0f, minVertexDistance);
        if ((here - last).SqrMagnitude() < step * step) return;
    }
    Push(here, now);
}

void TrailRenderer::DropExpired(double now) {
    // Points are stored in time order, so the first one young enough ends the search.
    while (_count > 0 && now - _ring[_oldest].time > static_cast<double>(time)) {
        _oldest = (_oldest + 1) % _ring.size();
        --_count;
    }
}

void TrailRenderer::Push(Vector3 position, double now) {
    if (_count == _ring.size()) {
        // Frees the slot written next: with 4 full slots and _oldest at 0, _oldest becomes 1 and
        // the write goes to (1 + 3) % 4 = 0.
        _oldest = (_oldest + 1) % _ring.size();
        --_count;
    }
    _ring[(_oldest + _count) % _ring.size()] = {position, now};
    ++_count;
}

} // namespace engine
