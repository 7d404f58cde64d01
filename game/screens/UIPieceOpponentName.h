#pragma once
#include "framework/ui/UIPieceText.h"

// The piece type used for opponent names; a text piece as it stands.
class UIPieceOpponentName : public Frameworks::UI::Utils::UIPieceText {};
