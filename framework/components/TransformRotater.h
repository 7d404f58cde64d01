#pragma once
#include "engine/core/Behaviour.h"
#include "framework/components/TransformAxis.h"

namespace Frameworks::Components::Utils {

// Spins its object about one of its own axes at a constant rate, stepped
// with physics time (so the turn per second does not depend on frame rate).
class TransformRotater : public engine::Behaviour {
public:
    TransformAxis axis = TransformAxis::X;
    // Degrees per second; negative turns the other way.
    float speed = 90;

    void OnFixedStep() override;
};

} // namespace Frameworks::Components::Utils
