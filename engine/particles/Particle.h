#pragma once
#include "engine/math/Color.h"
#include "engine/math/Vector3.h"

namespace engine {

// One live particle as read and written through ParticleSystem. Position and
// velocity are in the system's simulation space (units, units per second);
// lifetimes are seconds. A particle whose remaining lifetime is 0 or less
// dies at the next simulation step.
struct Particle {
    Vector3 position;
    Vector3 velocity;
    Color color = Color::White();
    float size = 1;
    float remainingLifetime = 0;
    float startLifetime = 0;
};

} // namespace engine
