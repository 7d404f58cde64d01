/*
 * Listens to the fail screen's retry event and runs Execute as a routine on its object.
 */
#pragma once
#include "engine/routine/Routine.h"
#include "game/commands/CommandOn.h"
#include "game/screens/FailUI.h"

namespace Commands::UI::Fail {

class OnRetryButtonClick : public Commands::CommandOn<OnRetryButtonClick, FailUI::Events::OnRetryButtonClick> {
public:
    engine::Routine Execute();
};

} // namespace Commands::UI::Fail
