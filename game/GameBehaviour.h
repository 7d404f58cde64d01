#pragma once
#include "framework/core/GameBehaviourBase.h"
#include "game/GameController.h"

// Base of the game's own components: the controller's objects and the state.
class GameBehaviour : public Frameworks::Components::Games::GameBehaviourBase {
protected:
    UIHolder* uiHolder() const;
    Frameworks::Components::Cameras::GameCamera* gameCamera() const;
    Frameworks::Managers::PlayerData& playerData() const;
    Level* currentLevel() const;
    GameController::State state() const;
    void SetState(GameController::State value) const;
};
