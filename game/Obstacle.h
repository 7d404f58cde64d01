#pragma once
#include "game/GameBehaviour.h"

// A metal wall a knife rebounds from (its collider is solid and on the
// layer "Obstacle", which the aiming guide casts against). A moving one
// slides `movingOffset` units along world X and back, forever.
class Obstacle : public GameBehaviour {
public:
    bool moving = false;
    // World units along +X.
    float movingOffset = 10;
    // Seconds per leg.
    float movingDuration = 2;

    void OnFirstFrame() override;
    void OnDestroyed() override;
    // A knife's contact plays the metal hit sound and effect; the knife is not changed.
    void OnCollisionEnter(const engine::Collision& collision) override;
};
