#include "game/Breakable.h"
#include "engine/core/GameObject.h"
#include "engine/render/MeshRenderer.h"
#include "game/BreakablePiece.h"

void Breakable::OnCreate() {
    pieces.clear();
    pieces.reserve(gameObject().children().size());
    // Adding a piece runs its creation step at once; the child list itself does not change.
    for (const auto& child : gameObject().children())
        if (child->GetComponent<engine::MeshRenderer>()) pieces.emplace_back(child->AddComponent<BreakablePiece>());
}

void Breakable::Break() {
    for (const auto& piece : pieces)
        if (BreakablePiece* p = piece.Get()) p->Break();
}
