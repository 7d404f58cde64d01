#pragma once
#include <vector>
#include "engine/core/Ref.h"
#include "game/GameBehaviour.h"

namespace engine {
class ParticleSystem;
}
class Knife;

// A gate that turns a passing knife into three: the knife and two copies
// leave at 0, -30 and +30 degrees of yaw in scene axes, each relaunched
// for 4 seconds. A knife multiplies at most once in its life.
class Multiplier : public GameBehaviour {
public:
    static constexpr float FLY_DURATION = 4.0f;
    static constexpr float SPREAD_ANGLE = 30.0f;

    engine::Ref<engine::ParticleSystem> passEffect;
    // The knives that have passed or been made here, so none is split twice
    // by this gate. Destroyed ones are dropped when the next knife passes, so
    // the list is as long as those still alive, not as the gate's history.
    std::vector<engine::Ref<Knife>> knives;

    void OnCreate() override;
    void OnTriggerEnter(engine::Collider& other) override;

private:
    bool Holds(const Knife& knife) const;
};
