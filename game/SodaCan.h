#pragma once
#include "game/Target.h"

// A soda can: its lid flies off when a knife cuts it.
class SodaCan : public Target {
public:
    static constexpr float PIECE_LIFETIME = 1.5f;

    engine::Ref<engine::ParticleSystem> hitEffect;
    // The piece that flies off; kinematic in the template.
    engine::Ref<engine::Rigidbody> topPieceRigidbody;

    void Explode() override;
};
