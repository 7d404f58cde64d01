#pragma once
#include "game/Target.h"

namespace engine {
class GameObject;
}

// A carrot: the whole model gives way to two cut halves, and the top half flies off.
class Carrot : public Target {
public:
    static constexpr float PIECE_LIFETIME = 3.0f;

    // The uncut carrot, hidden when it is cut.
    engine::Ref<engine::GameObject> combine;
    // The two cut halves, shown when it is cut.
    engine::Ref<engine::GameObject> top;
    engine::Ref<engine::GameObject> bottom;
    engine::Ref<engine::ParticleSystem> hitEffect;
    // The rigid body of the top half; kinematic in the template.
    engine::Ref<engine::Rigidbody> topPieceRigidbody;

    void Explode() override;
};
