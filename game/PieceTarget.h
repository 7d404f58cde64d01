#pragma once
#include "engine/core/Ref.h"
#include "game/Target.h"

namespace engine {
class ParticleSystem;
class Rigidbody;
}

// A target that loses a piece when a knife cuts it (apple, carrot, soda can): the piece turns physical
// and flies up, the effect and a splash play, and the piece is destroyed a kind's lifetime later.
class PieceTarget : public Target {
public:
    engine::Ref<engine::ParticleSystem> hitEffect;
    // The piece that flies off; kinematic in the template.
    engine::Ref<engine::Rigidbody> topPieceRigidbody;

    void Explode() override;

protected:
    // Seconds the flying piece lives after the cut.
    explicit PieceTarget(float pieceLifetime) : _pieceLifetime(pieceLifetime) {}

private:
    float _pieceLifetime;
};
