#pragma once
#include "engine/core/Component.h"

namespace engine {

// A component with an enabled flag that takes part in the per-frame steps.
class Behaviour : public Component {
public:
    Behaviour() = default;
    Behaviour(const Behaviour& other) : Component(other), _enabled(other._enabled) {}

    bool enabled() const { return _enabled; }
    // Raises OnEnabled/OnDisabled when the object is active and created.
    void SetEnabled(bool value);
    // Final: the world's passes test it without the virtual call (World::TakesSteps).
    bool IsActiveAndEnabled() const final;

private:
    bool _enabled = true;
};

} // namespace engine
