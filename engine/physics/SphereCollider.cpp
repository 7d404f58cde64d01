/*
 * Stores a sphere's local centre and radius, reports real changes through ShapeChanged, and hands
 * both out unscaled, a negative radius included.
 */
#include "engine/physics/SphereCollider.h"

namespace engine {

void SphereCollider::SetCenter(Vector3 value) {
    if (value == _center) return;
    _center = value;
    ShapeChanged();
}

void SphereCollider::SetRadius(float value) {
    if (value == _radius) return;
    _radius = value;
    ShapeChanged();
}

Collider::Shape SphereCollider::shape() const {
    Shape s;
    s.type = Shape::Type::Sphere;
    s.center = _center;
    s.radius = _radius;
    return s;
}

} // namespace engine
