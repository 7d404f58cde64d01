#pragma once
#include "framework/core/GameBehaviourBase.h"
#include "game/GameController.h"

// Base of the game's own components: the controller's objects and the state.
class GameBehaviour : public Frameworks::Components::Games::GameBehaviourBase {
protected:
    // Raises a null-reference error when the scene has no holder.
    UIHolder* uiHolder() const;
    // Null when the scene has no game camera.
    Frameworks::Components::Cameras::GameCamera* gameCamera() const;
    Frameworks::Managers::PlayerData& playerData() const;
    Level* currentLevel() const;
    GameController::State state() const;
    void SetState(GameController::State value) const;
};
