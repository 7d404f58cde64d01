/*
 * Runs a plain, immediate Execute whenever GameController's DoReset is announced.
 */
#pragma once
#include "game/commands/CommandOn.h"

namespace Commands {

class DoReset : public Commands::CommandOn<DoReset, GameController::Events::DoReset> {
public:
    void Execute();
};

} // namespace Commands
