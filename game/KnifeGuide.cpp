/*
 * Rebuilds the aiming line each frame and controls its opacity. UpdateLine casts against
 * obstacles, stores the points in a fixed array and hands them to the line renderer, while the
 * opacity goes through a material fetched when first needed. GetPosition reads the stored points,
 * so it answers for the last rebuild.
 */
#include "game/KnifeGuide.h"
#include <span>
#include <stdexcept>
#include <string>
#include "engine/core/Layers.h"
#include "engine/core/Transform.h"
#include "engine/physics/Physics.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Material.h"

namespace {

// A direction of length 0.00001 or less counts as none.
engine::Vector3 Direction(engine::Vector3 v) {
    const float length = v.Magnitude();
    return length > 1e-5f ? v / length : engine::Vector3{};
}

} // namespace

// The material is left null, so that fading the copy does not write to the original's material.
// The points are not copied either; the copy has none until its first rebuild.
KnifeGuide::KnifeGuide(const KnifeGuide& other)
    : GameBehaviour(other), lineRenderer(other.lineRenderer), _alpha(other._alpha) {}

engine::Vector3 KnifeGuide::GetPosition(int index) const {
    if (index < 0 || index >= _positionCount)
        throw std::out_of_range("[KnifeGuide] No point " + std::to_string(index) + " on a line of " +
                                std::to_string(_positionCount));
    return _points[static_cast<std::size_t>(index)];
}

engine::Material* KnifeGuide::TakeMaterial() {
    // Fetched only while none is held, so later calls return the same instance; the result stays
    // null without a line renderer.
    if (!material)
        if (engine::LineRenderer* line = lineRenderer.Get()) material = line->material();
    return material.get();
}

void KnifeGuide::OnCreate() { TakeMaterial(); }

float KnifeGuide::alpha() const { return material ? material->GetFloat(ALPHA_PROPERTY) : _alpha; }

void KnifeGuide::SetAlpha(float value) {
    _alpha = value;
    if (engine::Material* m = TakeMaterial()) m->SetFloat(ALPHA_PROPERTY, value);
}

void KnifeGuide::OnFrame() { UpdateLine(); }

void KnifeGuide::UpdateLine() {
    const std::uint32_t mask = engine::Layers::GetMask("Obstacle");
    engine::Vector3 direction = Direction(transform().forward());
    int count = 0;
    _points[count++] = transform().position() + engine::Vector3{0, 0.5f, 0};
    float remaining = RAY_LENGTH;
    // One start point plus at most one point per cast gives 3, which is the size of the array;
    // more casts would need a larger MAX_POINTS.
    for (int cast = 0; cast < 2 && remaining > 0; ++cast) {
        direction = Direction(direction);
        const engine::Vector3 from = _points[static_cast<std::size_t>(count - 1)];
        if (auto hit = engine::Physics::Raycast(from, direction, CAST_DISTANCE, mask)) {
            direction = Direction(engine::Vector3::Reflect(hit->point - from, hit->normal));
            // With an obstacle 8 units away, 12 of the 20 units remain; if the second cast hits
            // nothing, the line ends 12 units along the rebound.
            remaining -= hit->distance;
            _points[static_cast<std::size_t>(count++)] = hit->point;
        } else {
            _points[static_cast<std::size_t>(count++)] = from + direction * remaining;
            remaining = 0;
        }
    }
    _positionCount = count;
    if (engine::LineRenderer* line = lineRenderer.Get())
        line->SetPositions(std::span<const engine::Vector3>(_points.data(), static_cast<std::size_t>(count)));
}
