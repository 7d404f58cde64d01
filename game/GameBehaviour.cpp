/*
 * Gives game components short access to the controller's objects and state by forwarding to
 * GameController::Instance. Nothing is cached here, so a call reads the controller's current
 * values, and the controller must exist first.
 */
#include "engine/core/Trace.h"
#include "game/GameBehaviour.h"
#include "framework/components/GameCamera.h"
#include "framework/managers/PlayerData.h"
#include "game/Level.h"
#include "game/screens/UIHolder.h"

// Throws (never a null pointer) when the scene has no screen holder.
UIHolder* GameBehaviour::uiHolder() const { return &*GameController::Instance->uiHolder; }

Frameworks::Components::Cameras::GameCamera* GameBehaviour::gameCamera() const {
    return GameController::Instance->gameCamera.Get();
}

Frameworks::Managers::PlayerData& GameBehaviour::playerData() const { return GameController::Instance->playerData(); }

// Null when there is no level manager or its current level is not a Level.
Level* GameBehaviour::currentLevel() const { return GameController::Instance->currentLevel(); }

GameController::State GameBehaviour::state() const { return GameController::Instance->state; }

void GameBehaviour::SetState(GameController::State value) const {
    // Indexed by the enum's value, so the order must match State. A value past the end, such as 5,
    // is traced as Unknown.
    static constexpr const char* NAMES[] = {"None", "Home", "Playing", "Cleared", "Died"};
    GameController::Instance->state = value;
    const auto i = static_cast<std::size_t>(value);
    engine::Trace::Write("state", {{"state", i < std::size(NAMES) ? NAMES[i] : "Unknown"}});
}
