#pragma once
#include "game/PieceTarget.h"

namespace engine {
class GameObject;
}

// An apple: its top half flies off when a knife cuts it.
class Apple : public PieceTarget {
public:
    static constexpr float PIECE_LIFETIME = 3.0f;

    Apple() : PieceTarget(PIECE_LIFETIME) {}

    // The two halves in the template (shown as modelled; not used by the behaviour).
    engine::Ref<engine::GameObject> top;
    engine::Ref<engine::GameObject> bottom;

    // Faces a random whole-degree yaw, so apples do not all look alike.
    void OnCreate() override;
};
