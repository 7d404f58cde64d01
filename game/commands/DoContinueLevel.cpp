#include "game/commands/DoContinueLevel.h"

namespace Commands {

void DoContinueLevel::OnCreate() {
    GameController::Events::DoContinueLevel.Add(engine::Callback<>::Bind(this, &DoContinueLevel::Handle));
}
void DoContinueLevel::Handle() { Execute(); }
void DoContinueLevel::Execute() {}

} // namespace Commands
