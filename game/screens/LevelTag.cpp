/*
 * Formats the level number straight into the label, replacing the earlier text.
 */
#include "game/screens/LevelTag.h"
#include <string>

void LevelTag::SetLevel(int n) { levelText->SetText("LEVEL " + std::to_string(n)); }
