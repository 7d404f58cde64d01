#pragma once
#include "engine/core/Ref.h"
#include "game/GameBehaviour.h"

namespace engine {
class BoxCollider;
class MeshRenderer;
class Rigidbody;
}

// One loose part of a Breakable, added at run time. It waits as a solid,
// kinematic part of the model; Break sends it flying on its own and removes
// it 2 s later. It carries the DisposableObject marker, so a game reset
// removes a piece that is still flying.
class BreakablePiece : public GameBehaviour {
public:
    static constexpr float LIFETIME = 2.0f;

    // Filled at creation.
    engine::Ref<engine::Rigidbody> rigidBody;
    engine::Ref<engine::BoxCollider> collider;
    engine::Ref<engine::MeshRenderer> meshRenderer;

    // Detaches the piece (keeping its place in the world) and throws it.
    void Break();

    void OnCreate() override;
    void OnDestroyed() override;
};
