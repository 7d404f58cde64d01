/*
 * Drives a humanoid through its animator and switches the physics of the limbs under its hips.
 * OnCreate has to come first, since it finds the animator that playback, layer weights and the
 * rag-doll switch depend on. The play methods record `state`, turn an enum value into a state name
 * and end in Play. RunTo also turns the object and moves it with a tween, whose handle is kept so
 * the next run can stop it.
 */
#include "framework/components/Character.h"
#include <array>
#include <cmath>
#include <cstddef>
#include "engine/core/GameObject.h"
#include "engine/core/RandomSource.h"
#include "engine/core/Transform.h"
#include "engine/physics/CharacterJoint.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Animator.h"
#include "engine/tween/Tweens.h"

namespace Frameworks::Components::Characters {

namespace {

// Indexed by the numeric value of Clip, so the order must match the enum; a clip added there needs
// its name at the same position here.
constexpr std::array<std::string_view, 13> CLIP_NAMES{
    "Idle",      "Standing", "Running",  "Cheering",   "Waving", "JumpStanding", "Swing",
    "Balancing", "Sliding",  "FallBack", "StandingUp", "PickUp", "ZombieRunning"};
constexpr std::array<std::string_view, 5> IDLE_NAMES{"Idle", "IdleFighter", "IdleHappy", "IdleNinja", "IdleSad"};
constexpr std::array<std::string_view, 1> DEATH_NAMES{"DeathFallback"};

template <std::size_t N, class E>
std::string_view NameOf(const std::array<std::string_view, N>& names, E value) {
    // A negative value becomes a huge unsigned index, so the single upper bound check catches
    // values off either end.
    const auto index = static_cast<std::size_t>(value);
    return index < N ? names[index] : std::string_view{};
}

// A whole number of seconds, 0, 1 or 2 with equal chances.
float RandomStartSeconds() { return static_cast<float>(engine::Random::Range(0, 3)); }

} // namespace

std::string_view Character::ClipName(Clip clip) { return NameOf(CLIP_NAMES, clip); }
std::string_view Character::IdleName(IdleType idle) { return NameOf(IDLE_NAMES, idle); }
std::string_view Character::DeathName(DeathType death) { return NameOf(DEATH_NAMES, death); }

// Every field is listed by hand except `_runTween`, which starts empty: a copied handle would let
// the copy's first RunTo kill the original's run. A new field must be added here too.
Character::Character(const Character& other)
    : Behaviour(other),
      defaultAnimation(other.defaultAnimation),
      state(other.state),
      movingSpeed(other.movingSpeed),
      animator(other.animator),
      upperBodyIndex(other.upperBodyIndex),
      lowerBodyIndex(other.lowerBodyIndex),
      _upperBodyWeight(other._upperBodyWeight),
      _lowerBodyWeight(other._lowerBodyWeight),
      _ragdoolEnabled(other._ragdoolEnabled) {}

void Character::OnCreate() {
    // The animator must be stored before anything else here, because the layer lookups, the hips
    // lookup in SetRagdollEnabled and the first clip all go through it.
    animator = GetComponent<engine::Animator>();
    upperBodyIndex = animator->GetLayerIndex(UPPER_BODY_LAYER);
    lowerBodyIndex = animator->GetLayerIndex(LOWER_BODY_LAYER);
    SetRagdollEnabled(false);
    PlayAnimation(defaultAnimation, false);
}

engine::Transform* Character::Head() const {
    return animator->GetBoneTransform(engine::Animator::HumanBodyBones::Head);
}
engine::Transform* Character::Hips() const {
    return animator->GetBoneTransform(engine::Animator::HumanBodyBones::Hips);
}

void Character::SetUpperBodyWeight(float value) {
    _upperBodyWeight = value;
    animator->SetLayerWeight(upperBodyIndex, value);
}

void Character::SetLowerBodyWeight(float value) {
    _lowerBodyWeight = value;
    animator->SetLayerWeight(lowerBodyIndex, value);
}

bool Character::transitionEnabled() const { return animator->GetBool(TRANSITION_ENABLED_PARAMETER); }
void Character::SetTransitionEnabled(bool value) { animator->SetBool(TRANSITION_ENABLED_PARAMETER, value); }
float Character::speed() const { return animator->speed; }
void Character::SetSpeed(float value) { animator->speed = value; }
bool Character::animatorEnabled() const { return animator->enabled(); }
void Character::SetAnimatorEnabled(bool value) { animator->SetEnabled(value); }
float Character::runningSpeed() const { return animator->GetFloat(RUNNING_SPEED_PARAMETER); }
void Character::SetRunningSpeed(float value) { animator->SetFloat(RUNNING_SPEED_PARAMETER, value); }

void Character::SetRagdollEnabled(bool value) {
    // Recorded before the hips check, so ragdollEnabled() reports the request even for a skeleton
    // without hips.
    _ragdoolEnabled = value;
    engine::Transform* hips = Hips();
    if (!hips) return;
    // Inactive limbs too, so they are in the right state when they come back.
    const engine::GameObject& root = hips->gameObject();
    for (engine::Collider* c : root.GetComponentsInChildren<engine::Collider>(true)) c->SetEnabled(value);
    // The flag is inverted: a kinematic body follows the animation, a non-kinematic one follows
    // physics.
    for (engine::Rigidbody* b : root.GetComponentsInChildren<engine::Rigidbody>(true)) b->SetIsKinematic(!value);
    for (engine::CharacterJoint* j : root.GetComponentsInChildren<engine::CharacterJoint>(true))
        j->SetEnableCollision(value);
}

// Layer -1 leaves the choice of layer to the animator. The offset is in seconds rather than a
// fraction of the clip, so 2 means two seconds in, whatever the clip's length.
void Character::Play(std::string_view stateName, float seconds) { animator->PlayInFixedTime(stateName, -1, seconds); }

void Character::PlayAnimation(Clip clip, bool randomTime) {
    state = State::Animating;
    Play(ClipName(clip), randomTime ? RandomStartSeconds() : 0.0f);
}

void Character::PlayIdleAnimation() {
    state = State::Animating;
    const float v = engine::Random::value();
    // Serves as the last fifth: a draw of 0.8 or more passes every test below and keeps IdleSad,
    // while 0.5 stops at IdleHappy.
    IdleType idle = IdleType::IdleSad;
    if (v < 0.2f)
        idle = IdleType::Idle;
    else if (v < 0.4f)
        idle = IdleType::IdleFighter;
    else if (v < 0.6f)
        idle = IdleType::IdleHappy;
    else if (v < 0.8f)
        idle = IdleType::IdleNinja;
    Play(IdleName(idle), RandomStartSeconds());
}

void Character::PlayDeathAnimation() {
    state = State::Animating;
    Play(DeathName(DeathType::DeathFallback), 0.0f);
}

void Character::RunTo(engine::Vector3 destination) {
    state = State::Running;
    Play(RUNNING_STATE, 0.0f);
    engine::Transform& t = transform();
    t.LookAt(destination, engine::Vector3::Up());
    // The old run is stopped before the speed check, so a RunTo with an unusable speed still ends
    // the earlier movement.
    _runTween.Kill();
    // Written as a negated comparison so that NaN is rejected as well; the division below then has
    // a positive, finite divisor.
    if (!(movingSpeed > 0.0f) || !std::isfinite(movingSpeed)) return;
    // Time follows from distance, which keeps the pace the same for near and far points: 25 units
    // at speed 10 take 2.5 seconds.
    const float duration = engine::Vector3::Distance(t.position(), destination) / movingSpeed;
    _runTween = engine::Tweens::Move(t, destination, duration).SetEase(engine::Ease::Linear).SetTarget(this);
}

} // namespace Frameworks::Components::Characters
