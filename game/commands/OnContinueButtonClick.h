#pragma once
#include "engine/routine/Routine.h"
#include "game/commands/Command.h"

namespace Commands::UI::Complete {

class OnContinueButtonClick : public Commands::Command {
public:
    void OnCreate() override;
    engine::Routine Execute();

private:
    void Handle();
};

} // namespace Commands::UI::Complete
