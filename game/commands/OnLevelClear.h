/*
 * Listens for GameController's OnLevelClear and runs Execute as a routine that waits.
 */
#pragma once
#include "engine/routine/Routine.h"
#include "game/commands/CommandOn.h"

namespace Commands {

class OnLevelClear : public Commands::CommandOn<OnLevelClear, GameController::Events::OnLevelClear> {
public:
    engine::Routine Execute();
};

} // namespace Commands
