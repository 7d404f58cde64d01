#pragma once
#include "engine/routine/Routine.h"
#include "game/Target.h"

namespace engine {
class GameObject;
class ParticleSystem;
class Transform;
}

// A balloon that sways its head from side to side and pops when a knife reaches it.
class Baloon : public Target {
public:
    static constexpr float LIFETIME_AFTER_POP = 1.5f;

    engine::Ref<engine::ParticleSystem> hitEffect;
    // The visible balloon, hidden when it pops.
    engine::Ref<engine::GameObject> body;
    // The pivot that sways.
    engine::Ref<engine::Transform> head;

    void OnFirstFrame() override;
    void OnDestroyed() override;
    void Explode() override;

private:
    // Swings `head` between two tilts drawn once, for the balloon's whole life.
    engine::Routine Sway();
};
