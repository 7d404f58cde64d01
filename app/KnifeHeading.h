#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class Rigidbody;
}

// Turns its object, the picture of a knife under the knife's body, along
// the knife's flight. The knife's body keeps the aim's rotation through a
// rebound (its rotation is locked), so without this the picture would fly
// on sideways after a wall. A held knife, and one coming to rest, keep the
// heading they had.
class KnifeHeading : public engine::Behaviour {
public:
    // The knife's body, whose velocity the picture follows.
    engine::Ref<engine::Rigidbody> rigidBody;

    void OnAfterFrame() override;
};
