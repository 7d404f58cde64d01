/*
 * Stores the box settings and calls ShapeChanged only when a value really differs, so setting an
 * equal one causes no physics update.
 */
#include "engine/physics/BoxCollider.h"

namespace engine {

void BoxCollider::SetCenter(Vector3 value) {
    if (value == _center) return;
    _center = value;
    ShapeChanged();
}

void BoxCollider::SetSize(Vector3 value) {
    if (value == _size) return;
    _size = value;
    ShapeChanged();
}

Collider::Shape BoxCollider::shape() const {
    Shape s;
    s.type = Shape::Type::Box;
    s.center = _center;
    s.size = _size;
    return s;
}

} // namespace engine
