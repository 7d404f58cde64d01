#pragma once
#include "engine/core/Ref.h"
#include "engine/core/StaticEvent.h"
#include "game/GameBehaviour.h"

namespace engine {
class GameObject;
class ParticleSystem;
}

// A gate that celebrates a knife passing through its trigger.
class Goal : public GameBehaviour {
public:
    struct Events {
        static inline engine::StaticEvent<engine::GameObject*> OnGoalPlayerEntered{"Goal.Events.OnGoalPlayerEntered"};
    };

    engine::Ref<engine::ParticleSystem> goalEffect;

    void OnTriggerEnter(engine::Collider& other) override;
};
