#pragma once
#include "game/PieceTarget.h"

namespace engine {
class GameObject;
}

// A carrot: the whole model gives way to two cut halves, and the top half flies off.
class Carrot : public PieceTarget {
public:
    static constexpr float PIECE_LIFETIME = 3.0f;

    Carrot() : PieceTarget(PIECE_LIFETIME) {}

    // The uncut carrot, hidden when it is cut.
    engine::Ref<engine::GameObject> combine;
    // The two cut halves, shown when it is cut; the top one holds topPieceRigidbody.
    engine::Ref<engine::GameObject> top;
    engine::Ref<engine::GameObject> bottom;

    void Explode() override;
};
