/*
 * Listens for GameController's OnDied and runs Execute as a routine that waits.
 */
#pragma once
#include "engine/routine/Routine.h"
#include "game/commands/CommandOn.h"

namespace Commands {

class OnDied : public Commands::CommandOn<OnDied, GameController::Events::OnDied> {
public:
    engine::Routine Execute();
};

} // namespace Commands
