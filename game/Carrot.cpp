/*
 * Swaps the whole model for its two halves before PieceTarget runs its own explosion; unset
 * references are skipped.
 */
#include "game/Carrot.h"
#include "engine/core/GameObject.h"

void Carrot::Explode() {
    if (engine::GameObject* g = combine.Get()) g->SetActive(false);
    if (engine::GameObject* g = top.Get()) g->SetActive(true);
    if (engine::GameObject* g = bottom.Get()) g->SetActive(true);
    PieceTarget::Explode();
}
