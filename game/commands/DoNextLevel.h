/*
 * Runs a plain, immediate Execute whenever GameController's DoNextLevel is announced.
 */
#pragma once
#include "game/commands/CommandOn.h"

namespace Commands {

class DoNextLevel : public Commands::CommandOn<DoNextLevel, GameController::Events::DoNextLevel> {
public:
    void Execute();
};

} // namespace Commands
