#pragma once
#include <string_view>
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"
#include "engine/tween/Tween.h"

namespace engine {
class Animator;
class Transform;
}

namespace Frameworks::Components::Characters {

// A humanoid played by the Animator on its object: named animation states,
// a rag-doll made of the bodies, colliders and character joints under the
// hips bone, and a straight run to a point. The animator's controller
// carries one state per Clip, IdleType and DeathType name, the layers
// "UpperBody" and "LowerBody" and the parameters "TransitionEnabled" (bool)
// and "RunningSpeed" (float). Everything that reads or writes the animator
// raises engine::NullReferenceError when the object has none.
class Character : public engine::Behaviour {
public:
    enum class Clip {
        Idle = 0,
        Standing = 1,
        Running = 2,
        Cheering = 3,
        Waving = 4,
        JumpStanding = 5,
        Swing = 6,
        Balancing = 7,
        Sliding = 8,
        FallBack = 9,
        StandingUp = 10,
        PickUp = 11,
        ZombieRunning = 12
    };
    enum class IdleType { Idle = 0, IdleFighter = 1, IdleHappy = 2, IdleNinja = 3, IdleSad = 4 };
    enum class DeathType { DeathFallback = 0 };
    enum class State { Animating = 0, Running = 1 };

    static constexpr const char* UPPER_BODY_LAYER = "UpperBody";
    static constexpr const char* LOWER_BODY_LAYER = "LowerBody";
    static constexpr const char* TRANSITION_ENABLED_PARAMETER = "TransitionEnabled";
    static constexpr const char* RUNNING_SPEED_PARAMETER = "RunningSpeed";
    static constexpr const char* RUNNING_STATE = "Running";

    // The animator state named after each value; empty outside the enumeration.
    static std::string_view ClipName(Clip clip);
    static std::string_view IdleName(IdleType idle);
    static std::string_view DeathName(DeathType death);

    Character() = default;
    // A copy has the same settings and no run of its own in progress.
    Character(const Character& other);

    // Played at creation.
    Clip defaultAnimation = Clip::Idle;
    State state = State::Animating;
    // World units per second of RunTo.
    float movingSpeed = 10;
    // The Animator on the same object, found at creation.
    engine::Ref<engine::Animator> animator;
    // Indices of the animator layers "UpperBody" and "LowerBody"; -1 when missing.
    int upperBodyIndex = -1;
    int lowerBodyIndex = -1;

    // The humanoid head and hips bones; null when the skeleton lacks them.
    engine::Transform* Head() const;
    engine::Transform* Hips() const;

    // The weight last given to each body layer (0 until written); writing
    // also sets that animator layer's weight.
    float upperBodyWeight() const { return _upperBodyWeight; }
    void SetUpperBodyWeight(float value);
    float lowerBodyWeight() const { return _lowerBodyWeight; }
    void SetLowerBodyWeight(float value);

    bool transitionEnabled() const;
    void SetTransitionEnabled(bool value);
    // The animator's playback rate.
    float speed() const;
    void SetSpeed(float value);
    bool animatorEnabled() const;
    void SetAnimatorEnabled(bool value);
    float runningSpeed() const;
    void SetRunningSpeed(float value);

    bool ragdollEnabled() const { return _ragdoolEnabled; }
    // On: every collider under the hips (the hips included) enabled, every
    // body dynamic, character joints' bodies colliding with each other.
    // Off: the reverse, bodies kinematic so the animation moves them. The
    // animator is left as it is; turn it off to let the bodies fall.
    void SetRagdollEnabled(bool value);

    // Plays `clip` on the first layer that has it, from a whole number of
    // seconds drawn from 0, 1, 2 when `randomTime`, else from 0.
    void PlayAnimation(Clip clip, bool randomTime);
    // Plays one of the five idle states, drawn with equal chances, from a
    // whole number of seconds drawn from 0, 1, 2.
    void PlayIdleAnimation();
    void PlayDeathAnimation();
    // Plays "Running", faces `destination` (world up as up) and moves there
    // in a straight line at `movingSpeed` with a linear ease. A new RunTo
    // replaces the run in progress. With a `movingSpeed` that is not
    // positive and finite the character runs on the spot. `state` stays
    // Running after arrival.
    void RunTo(engine::Vector3 destination);

    void OnCreate() override;

private:
    void Play(std::string_view stateName, float seconds);

    float _upperBodyWeight = 0;
    float _lowerBodyWeight = 0;
    // Starts on so that turning it off at creation sets every part.
    bool _ragdoolEnabled = true;
    engine::Tween _runTween;
};

} // namespace Frameworks::Components::Characters
