/*
 * Runs the base setup, then replaces the local rotation with a random yaw.
 */
#include "game/Apple.h"
#include "engine/core/GameObject.h"
#include "engine/core/RandomSource.h"

void Apple::OnCreate() {
    PieceTarget::OnCreate();
    transform().SetLocalEulerAngles({0, static_cast<float>(engine::Random::Range(0, 360)), 0});
}
