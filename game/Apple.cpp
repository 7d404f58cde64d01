#include "game/Apple.h"
#include "engine/core/GameObject.h"
#include "engine/core/RandomSource.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/physics/Rigidbody.h"

void Apple::OnCreate() {
    Target::OnCreate();
    transform().SetLocalEulerAngles({0, static_cast<float>(engine::Random::Range(0, 360)), 0});
}

void Apple::Explode() { BreakOff(topPieceRigidbody.Get(), hitEffect.Get(), PIECE_LIFETIME); }
