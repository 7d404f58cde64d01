#pragma once
#include "engine/physics/Collider.h"

namespace engine {

// A sphere of `radius` local units around `center`. Under a non-uniform
// scale the largest scale component applies; a negative radius counts as
// its magnitude.
class SphereCollider : public Collider {
public:
    SphereCollider() = default;
    SphereCollider(const SphereCollider& other) = default;

    Vector3 center() const { return _center; }
    void SetCenter(Vector3 value);
    float radius() const { return _radius; }
    void SetRadius(float value);
    Shape shape() const override;

private:
    Vector3 _center;
    float _radius = 0.5f;
};

} // namespace engine
