/*
 * Answers the DoContinueLevel announcement with an empty step; nothing changes.
 */
#include "game/commands/DoContinueLevel.h"

namespace Commands {

void DoContinueLevel::Execute() {}

} // namespace Commands
