#pragma once
#include "engine/math/Vector3.h"

namespace engine {
class Rigidbody;
}

namespace engine::physics_internal {

struct BodyRecord;

// Applies a Rigidbody's settings to its simulation body (whose shape is
// already set): kinematic or dynamic, mass, gravity, drag, axis locks,
// continuous detection, material, and velocities across a kinematic change.
class BodyBuilder {
public:
    static void Configure(BodyRecord& record, Rigidbody& rb, Vector3 gravity, float stepLength);
    // Simulation damping that slows like v / (1 + drag * dt) per step.
    static float DampingFor(float drag, float stepLength);
};

} // namespace engine::physics_internal
