/*
 * Listens to the launch event of the framework's GameControllerBase and runs Execute at once.
 */
#pragma once
#include "game/commands/CommandOn.h"

namespace Commands {

class OnGameLaunch
    : public Commands::CommandOn<OnGameLaunch,
                                 Frameworks::Components::Games::GameControllerBase::Events::OnGameLaunch> {
public:
    void Execute();
};

} // namespace Commands
