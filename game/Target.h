#pragma once
#include "engine/core/Ref.h"
#include "engine/core/StaticEvent.h"
#include "game/GameBehaviour.h"

namespace engine {
class BoxCollider;
class Collider;
}

// Something a knife breaks: the first "Player" collider to enter its trigger
// disables the trigger, runs the kind's Explode show and announces the clear.
// The level counts the announcements.
class Target : public GameBehaviour {
public:
    struct Events {
        static inline engine::StaticEvent<Target*> OnTargetClear{"Target.Events.OnTargetClear"};
    };

    // The trigger a knife enters; set in the template.
    engine::Ref<engine::BoxCollider> collider;

    // True once a knife has broken this target; there is no way back.
    bool isCleared() const { return _isCleared; }

    // The kind's breaking show; nothing in the base. Called once, by the target itself.
    virtual void Explode();

    void OnCreate() override;
    void OnDestroyed() override;
    void OnTriggerEnter(engine::Collider& other) override;

protected:
    // Plays through the sound manager when there is one.
    void PlaySoundIfAny(const char* soundName, float volume, float pitch) const;

private:
    bool _isCleared = false;
};
