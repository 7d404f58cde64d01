#pragma once
#include <vector>
#include "engine/core/Ref.h"
#include "game/GameBehaviour.h"

class BreakablePiece;

// A model made of loose parts: at creation every direct child with a mesh
// renderer becomes a BreakablePiece; Break throws them all apart.
class Breakable : public GameBehaviour {
public:
    // Built at creation, in child order.
    std::vector<engine::Ref<BreakablePiece>> pieces;

    // Breaks every piece, in order. Nothing in the game calls it; it is for scene wiring.
    void Break();

    void OnCreate() override;
};
