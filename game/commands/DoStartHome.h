#pragma once

#include "game/commands/Command.h"

namespace Commands {

class DoStartHome : public Commands::Command {
public:
    void OnCreate() override;
    void Execute();

private:
    void Handle();
};

} // namespace Commands
