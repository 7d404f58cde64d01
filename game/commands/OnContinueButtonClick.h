/*
 * Listens to the complete screen's own event, not GameController's, and runs Execute as a routine
 * on the command's object.
 */
#pragma once
#include "engine/routine/Routine.h"
#include "game/commands/CommandOn.h"
#include "game/screens/CompleteUI.h"

namespace Commands::UI::Complete {

class OnContinueButtonClick
    : public Commands::CommandOn<OnContinueButtonClick, CompleteUI::Events::OnContinueButtonClick> {
public:
    engine::Routine Execute();
};

} // namespace Commands::UI::Complete
