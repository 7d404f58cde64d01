/*
 * Breaks the can open with its own piece, effect and lifetime.
 */
#include "game/SodaCan.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/physics/Rigidbody.h"

void SodaCan::Explode() { BreakOff(topPieceRigidbody.Get(), hitEffect.Get(), PIECE_LIFETIME); }
