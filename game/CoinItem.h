#pragma once
#include "engine/core/Ref.h"
#include "engine/core/StaticEvent.h"
#include "game/GameBehaviour.h"

namespace engine {
class BoxCollider;
class MeshRenderer;
class ParticleSystem;
}

// A spinning coin that a knife collects once: it hides, plays its effect
// and sound and announces itself, and keeps turning hidden afterwards.
class CoinItem : public GameBehaviour {
public:
    struct Events {
        static inline engine::StaticEvent<CoinItem*> OnReceive{"CoinItem.Events.OnReceive"};
    };

    // Degrees per second about its own vertical axis.
    static constexpr float TURN_SPEED = 360.0f;

    // The trigger a knife enters; set in the template.
    engine::Ref<engine::BoxCollider> collider;
    // The coin's picture, switched off when it is collected.
    engine::Ref<engine::MeshRenderer> renderer;
    // Set in the template; the pick-up effect comes from the effect manager instead.
    engine::Ref<engine::ParticleSystem> coinEffect;

    // True once collected.
    bool isCollected() const { return _isCollected; }

    void OnCreate() override;
    void OnFrame() override;
    void OnTriggerEnter(engine::Collider& other) override;

private:
    bool _isCollected = false;
};
