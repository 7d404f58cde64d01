#pragma once

#include "game/commands/Command.h"

namespace Commands {

class DoNextLevel : public Commands::Command {
public:
    void OnCreate() override;
    void Execute();

private:
    void Handle();
};

} // namespace Commands
