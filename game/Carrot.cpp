#include "game/Carrot.h"
#include "engine/core/GameObject.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/physics/Rigidbody.h"

void Carrot::Explode() {
    if (engine::GameObject* g = combine.Get()) g->SetActive(false);
    if (engine::GameObject* g = top.Get()) g->SetActive(true);
    if (engine::GameObject* g = bottom.Get()) g->SetActive(true);
    BreakOff(topPieceRigidbody.Get(), hitEffect.Get(), PIECE_LIFETIME);
}
