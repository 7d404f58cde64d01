#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class Collider;
}

// Scene wiring for a crate: the first knife to enter the crate's trigger
// breaks its Breakable into flying pieces. Knives never touch the pieces, so
// the knife flies on through, as the aiming guide shows it.
class CrateBreaker : public engine::Behaviour {
public:
    // The crate's trigger, turned off once the crate is broken.
    engine::Ref<engine::Collider> trigger;

    void OnTriggerEnter(engine::Collider& other) override;

    bool broken() const { return _broken; }

private:
    bool _broken = false;
};
