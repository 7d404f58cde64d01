/*
 * Runs the cycle of one knife at a time: HoldKnife takes one from the level's stock, OnFrame turns
 * it with the drag, and ThrowKnife launches it and empties the hand. OnFrame then waits until no
 * knife is live before it takes the next one or reports failure. The stock and the target count
 * live in the current Level, while the held knife and the guide's fade are kept here.
 */
#include "game/GameController.h"
#include "engine/core/World.h"
#include "engine/tween/TweenManager.h"
#include "framework/managers/InputManager.h"
#include "framework/managers/LevelManager.h"
#include "framework/managers/PlayerData.h"
#include "framework/managers/PlayerDataManager.h"
#include "framework/managers/SoundManager.h"
#include "game/Knife.h"
#include "game/KnifeGuide.h"
#include "game/KnifeIconHolder.h"
#include "game/Level.h"

using Frameworks::Managers::InputManager;
using Frameworks::Managers::LevelManager;
using Frameworks::Managers::PlayerDataManager;

Frameworks::Managers::PlayerData& GameController::playerData() const {
    return PlayerDataManager::Instance->GetPlayerData<Frameworks::Managers::PlayerData>();
}

Level* GameController::currentLevel() const {
    auto& manager = LevelManager::Instance;
    return manager ? dynamic_cast<Level*>(manager->currentLevel.Get()) : nullptr;
}

// The reference itself is the flag: it stops being alive when ThrowKnife clears it or the knife is
// destroyed.
bool GameController::isHolding() const { return knifeHolding.IsAlive(); }

void GameController::ShowStock() {
    if (Level* level = currentLevel()) knifeIconHolder->SetKnifeCount(level->knifeCount);
}

void GameController::OnCreate() {
    GameControllerBase::OnCreate();
    // A second controller destroys itself in the base's creation step and leaves everything to the first.
    if (GameControllerBase::Instance.Get() != this) return;
    Instance = this;
    knifeGuide->SetAlpha(0);
    Events::DoStartHome.Add(engine::Callback<>::Bind(this, &GameController::ShowStock));
    Events::DoStartLevel.Add(engine::Callback<>::Bind(this, &GameController::HoldKnife));
}

void GameController::OnFirstFrame() {
    GameControllerBase::OnFirstFrame();
    InputManager::Instance->OnReleased.Add(engine::Callback<>::Bind(this, &GameController::ThrowKnife));
}

void GameController::HoldKnife() {
    if (isHolding()) return;
    Level* level = currentLevel();
    if (!level) throw engine::NullReferenceError("[GameController] No level to take a knife from.");
    // The stock excludes the knife in the hand: with 5 knives at the start, the icons show 4 once
    // the first is held.
    --level->knifeCount;
    engine::World& world = engine::World::Current();
    engine::GameObject* copy = world.Instantiate(knifePrefab->gameObject());
    knifeHolding = copy->GetComponent<Knife>();
    engine::Transform& guide = knifeGuide->transform();
    guide.SetLocalEulerAngles({0, 0, 0});
    engine::Transform& knife = copy->transform();
    // The knife starts at z -5 and slides to 0 in 0.3 s. The guide's fade-in is delayed by the
    // same 0.3 s, so it begins as the knife arrives.
    knife.SetLocalPosition({0, 1.5f, -5});
    auto& tweens = world.tweens();
    tweens.LocalMoveZ(knife, 0, 0.3f).SetEase(engine::Ease::OutSine);
    KnifeGuide& g = *knifeGuide;
    _guideFade =
        tweens
            .To(
                g, [](KnifeGuide& k) { return k.alpha(); }, [](KnifeGuide& k, float v) { k.SetAlpha(v); }, 1.0f, 0.3f)
            .SetEase(engine::Ease::Linear)
            .SetDelay(0.3f)
            .SetTarget(this);
    knifeIconHolder->SetKnifeCount(level->knifeCount);
    PlaySound("KnifeSlicingFinish");
}

void GameController::ThrowKnife() {
    if (!isHolding()) return;
    PlaySound("KnifeSwing");
    // Ended before the alpha is cleared, because a fade still running would raise it again on
    // later frames.
    _guideFade.Kill();
    knifeGuide->SetAlpha(0);
    knifeGuide->transform().SetLocalEulerAngles({0, 0, 0});
    Level* level = currentLevel();
    // Without a level the flight lasts 4 s, the same as the default of Level::knifeDuration.
    knifeHolding->Fly(level ? level->knifeDuration : 4.0f);
    knifeHolding = nullptr;
}

void GameController::OnFrame() {
    GameControllerBase::OnFrame();
    if (state != State::Playing) return;
    Level* level = currentLevel();
    if (!level) return;
    auto& input = InputManager::Instance;
    if (input && input->isPressed() && isHolding()) {
        engine::Transform& guide = knifeGuide->transform();
        engine::Vector3 e = guide.localEulerAngles();
        // Six units of horizontal drag turn the guide by one degree, so a drag of 90 gives 15
        // degrees.
        e.y += input->ScreenDiffer().x / 6.0f;
        guide.SetLocalEulerAngles(e);
        knifeHolding->transform().SetLocalRotation(guide.localRotation());
    }
    // The live count includes the copies made by a Multiplier, so the next knife waits until the
    // last of them has gone.
    if (!isHolding() && Knife::LiveCount() == 0) {
        if (level->knifeCount == 0) {
            Events::OnDied.Invoke();
            // Failure ends the step here, so the clear check below is not reached in the same
            // frame.
            return;
        }
        HoldKnife();
    }
    if (level->targetCount == 0) Events::OnLevelClear.Invoke();
}
