/*
 * Ties the command to GameController's DoContinueLevel event through CommandOn's subscription.
 */
#pragma once
#include "game/commands/CommandOn.h"

namespace Commands {

class DoContinueLevel : public Commands::CommandOn<DoContinueLevel, GameController::Events::DoContinueLevel> {
public:
    void Execute();
};

} // namespace Commands
