/*
 * Listens for GameController's DoStartLevel; Execute returns a Routine, so CommandOn starts it as
 * one.
 */
#pragma once
#include "engine/routine/Routine.h"
#include "game/commands/CommandOn.h"

namespace Commands {

class DoStartLevel : public Commands::CommandOn<DoStartLevel, GameController::Events::DoStartLevel> {
public:
    engine::Routine Execute();
};

} // namespace Commands
