#pragma once
#include <cstdint>
#include "engine/core/Component.h"

namespace engine {

class StepLists;

// A component with an enabled flag that takes part in the per-frame steps.
class Behaviour : public Component {
public:
    Behaviour() = default;
    // A copy starts unlisted, as every copied component starts fresh.
    Behaviour(const Behaviour& other) : Component(other), _enabled(other._enabled) {}
    ~Behaviour() override;

    bool enabled() const { return _enabled; }
    // Raises OnEnabled/OnDisabled when the object is active and created.
    void SetEnabled(bool value);
    // Final: the world's passes test it without the virtual call (World::TakesSteps).
    bool IsActiveAndEnabled() const final;

private:
    friend class StepLists;
    bool _enabled = true;
    // The world's step lists that name it, and its entry there; null when unlisted.
    StepLists* _stepLists = nullptr;
    std::uint32_t _stepEntry = 0;
};

} // namespace engine
