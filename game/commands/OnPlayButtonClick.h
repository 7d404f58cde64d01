/*
 * Listens to the home screen's play event and runs Execute as a routine on its object.
 */
#pragma once
#include "engine/routine/Routine.h"
#include "game/commands/CommandOn.h"
#include "game/screens/HomeUI.h"

namespace Commands::UI::Home {

class OnPlayButtonClick : public Commands::CommandOn<OnPlayButtonClick, HomeUI::Events::OnPlayButtonClick> {
public:
    engine::Routine Execute();
};

} // namespace Commands::UI::Home
