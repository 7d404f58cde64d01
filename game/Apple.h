#pragma once
#include "game/Target.h"

namespace engine {
class GameObject;
}

// An apple: its top half flies off when a knife cuts it.
class Apple : public Target {
public:
    static constexpr float PIECE_LIFETIME = 3.0f;

    // The two halves in the template (shown as modelled; not used by the behaviour).
    engine::Ref<engine::GameObject> top;
    engine::Ref<engine::GameObject> bottom;
    engine::Ref<engine::ParticleSystem> hitEffect;
    // The piece that flies off; kinematic in the template.
    engine::Ref<engine::Rigidbody> topPieceRigidbody;

    // Faces a random whole-degree yaw, so apples do not all look alike.
    void OnCreate() override;
    void Explode() override;
};
