#pragma once
#include "engine/physics/Collider.h"

namespace engine {

// A box aligned with its object's axes: `size` in local units (scaled by the
// Transform), centred at `center` in local coordinates. Negative sizes count
// as their magnitude.
class BoxCollider : public Collider {
public:
    BoxCollider() = default;
    BoxCollider(const BoxCollider& other) = default;

    Vector3 center() const { return _center; }
    void SetCenter(Vector3 value);
    Vector3 size() const { return _size; }
    void SetSize(Vector3 value);
    Shape shape() const override;

private:
    Vector3 _center;
    Vector3 _size{1, 1, 1};
};

} // namespace engine
