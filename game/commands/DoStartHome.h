/*
 * Runs a plain, immediate Execute whenever GameController's DoStartHome is announced.
 */
#pragma once
#include "game/commands/CommandOn.h"

namespace Commands {

class DoStartHome : public Commands::CommandOn<DoStartHome, GameController::Events::DoStartHome> {
public:
    void Execute();
};

} // namespace Commands
