#pragma once

namespace engine {

// Surface response of a collider. When two colliders touch, each value is
// combined with the other collider's by the mode of higher priority
// (Average < Minimum < Multiply < Maximum).
struct PhysicMaterial {
    enum class Combine { Average = 0, Multiply = 1, Minimum = 2, Maximum = 3 };

    // 0 keeps no speed along the contact normal, 1 keeps all of it.
    float bounciness = 0.0f;
    float dynamicFriction = 0.6f;
    float staticFriction = 0.6f;
    Combine bounceCombine = Combine::Average;
    Combine frictionCombine = Combine::Average;

    bool operator==(const PhysicMaterial&) const = default;
};

} // namespace engine
