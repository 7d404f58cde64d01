#pragma once
#include "game/PieceTarget.h"

// A soda can: its lid flies off when a knife cuts it.
class SodaCan : public PieceTarget {
public:
    static constexpr float PIECE_LIFETIME = 1.5f;

    SodaCan() : PieceTarget(PIECE_LIFETIME) {}
};
