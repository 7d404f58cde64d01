/*
 * Answers game events with camera shake, haptic taps and music. Creation registers the object's
 * handlers with the static event hubs, and destruction takes the same handlers off again. Rebounds
 * come another way: walls call the static Rebound, which finds the live object through Instance.
 * The handlers then go through two helpers that do nothing when the scene has no camera or no
 * controller.
 */
#include "app/GameFeel.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collision.h"
#include "framework/components/GameCamera.h"
#include "framework/managers/BGMPlayer.h"
#include "game/GameController.h"
#include "game/Target.h"

using Frameworks::Components::Cameras::GameCamera;
using Frameworks::Components::Games::GameControllerBase;
using Haptic = GameControllerBase::HapticType;

namespace {

void ShakeCamera(GameFeel::Shake shake) {
    if (GameCamera* camera = GameCamera::Instance.Get()) {
        camera->shakeType = GameCamera::ShakeType::Both;
        camera->Shake(GameCamera::ShakeType::Both, shake.intensity, shake.duration);
    }
}

void Tap(Haptic type) {
    if (GameControllerBase* controller = GameControllerBase::Instance.Get()) controller->TriggerHaptic(type);
}

} // namespace

void GameFeel::Rebound(const engine::Collision& collision) {
    // The collision comes from the wall's side, so gameObject is what struck it. It may be empty,
    // hence the test before the tag is read.
    const engine::GameObject* other = collision.gameObject.Get();
    if (!other || !other->CompareTag("Player")) return;
    if (GameFeel* feel = Instance.Get()) feel->OnRebound();
}

void GameFeel::OnCreate() {
    Instance = this;
    Target::Events::OnTargetClear.Add(engine::Callback<Target*>::Bind(this, &GameFeel::OnTargetClear));
    GameController::Events::OnLevelClear.Add(engine::Callback<>::Bind(this, &GameFeel::OnLevelClear));
    GameController::Events::OnDied.Add(engine::Callback<>::Bind(this, &GameFeel::OnDied));
    GameControllerBase::Events::OnGameLaunch.Add(engine::Callback<>::Bind(this, &GameFeel::OnGameLaunch));
}

// Each Remove names the same object and method as its Add in OnCreate, so a new subscription needs
// a line in both. One left behind would let a hub call a destroyed object.
void GameFeel::OnDestroyed() {
    Target::Events::OnTargetClear.Remove(engine::Callback<Target*>::Bind(this, &GameFeel::OnTargetClear));
    GameController::Events::OnLevelClear.Remove(engine::Callback<>::Bind(this, &GameFeel::OnLevelClear));
    GameController::Events::OnDied.Remove(engine::Callback<>::Bind(this, &GameFeel::OnDied));
    GameControllerBase::Events::OnGameLaunch.Remove(engine::Callback<>::Bind(this, &GameFeel::OnGameLaunch));
}

// The target itself is not used: each one broken gets the same answer.
void GameFeel::OnTargetClear(Target*) {
    ShakeCamera(TARGET_SHAKE);
    Tap(Haptic::Light);
}

void GameFeel::OnRebound() {
    ShakeCamera(REBOUND_SHAKE);
    Tap(Haptic::Medium);
}

void GameFeel::OnLevelClear() {
    ShakeCamera(CLEAR_SHAKE);
    Tap(Haptic::Success);
}

// A fail is felt but does not shake the camera.
void GameFeel::OnDied() { Tap(Haptic::Failure); }

void GameFeel::OnGameLaunch() {
    if (auto* player = music.Get()) player->PlayFromStart(MUSIC_FADE);
}
