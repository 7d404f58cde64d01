#pragma once
#include "engine/core/Ref.h"
#include "game/GameBehaviour.h"

namespace engine {
class Collider;
class Rigidbody;
class SpriteRenderer;
class Transform;
}

// The thrown object. Born held (`Aiming`: kinematic, collider off, slow
// spin); `Fly` throws it along its facing at 30 units/s, slowing linearly to
// rest over the flight time, and its object is destroyed half a second
// after that. What it hits decides what happens; the knife only keeps its
// speed exact after a rebound.
class Knife : public GameBehaviour {
public:
    enum class State { Aiming = 0, Flying = 1 };

    static constexpr float SPEED = 30.0f;
    static constexpr float HELD_ROTATION_SPEED = 1200.0f;
    static constexpr float FLYING_ROTATION_SPEED = 3000.0f;
    // Seconds the knife lives on after it has come to rest.
    static constexpr float LINGER = 0.5f;

    State state = State::Aiming;
    // The knife's body; kinematic until thrown. Set in the template.
    engine::Ref<engine::Rigidbody> rigidBody;
    // The knife's solid collider; disabled until thrown. Set in the template.
    engine::Ref<engine::Collider> collider;
    // The visible blade, which spins about its own vertical axis.
    engine::Ref<engine::Transform> body;
    // The trail sprite; its colour's alpha is the trail's visibility.
    engine::Ref<engine::SpriteRenderer> trail;
    // Set once the knife has passed a multiplier or was made by one.
    bool multiplied = false;
    // Spin of `body`, degrees per second.
    float rotationSpeed = HELD_ROTATION_SPEED;
    // Flight speed, world units per second.
    float speed = 0;
    // World units flown since the throw.
    float flyDistance = 0;

    // The trail's visibility, 0..1: the alpha of the trail colour (red, green
    // and blue are kept). A knife without a trail keeps the value itself.
    float trailAlpha() const;
    void SetTrailAlpha(float value);

    // Throws the knife for `duration` seconds of flight (negative counts as 0).
    // Tweens and the scheduled destruction of an earlier throw keep running.
    void Fly(float duration);

    // Knives in the scenes now: enabled on an active object. A template never
    // counts; a knife leaves the count when its object is deactivated or
    // destroyed (Destroy: at the end of the frame) or its scene unloads.
    // Constant time, for the controller's every-frame check.
    static int LiveCount() { return _liveCount; }

    void OnCreate() override;
    void OnEnabled() override;
    void OnDisabled() override;
    void OnFrame() override;
    void OnDestroyed() override;

private:
    // Every OnEnabled is paired with one OnDisabled by the engine, so the
    // count cannot drift; one world runs at a time.
    static inline int _liveCount = 0;
    float _trailAlpha = 0;
};
