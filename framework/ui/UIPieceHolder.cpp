/*
 * Builds a ring of pieces from one prefab and hands them out by advancing an index. Follow,
 * FollowShow and Show each take the next piece, pass their arguments on to it and return it. With
 * the default five pieces the sixth call gets the first piece again, even if it is still showing.
 */
#include "framework/ui/UIPieceHolder.h"
#include <stdexcept>
#include <string>
#include "engine/core/GameObject.h"
#include "engine/core/World.h"

namespace Frameworks::UI::Utils {

void UIPieceHolder::OnCreate() {
    pieces.clear();
    index = 0;
    const UIPiece* prefab = piecePrefab.Get();
    if (!prefab) throw std::invalid_argument("[UIPieceHolder] piecePrefab is not set on '" + gameObject().name + "'.");
    // The copy's piece is the component in the prefab's slot, so a template
    // with several pieces hands out the one that was named.
    const engine::GameObject& prefabObject = prefab->gameObject();
    // Relies on a copy listing its components in the prefab's order; a slot that is out of range
    // or holds another type ends in the runtime_error below.
    std::size_t slot = 0;
    while (slot < prefabObject.components().size() && prefabObject.components()[slot].get() != prefab) ++slot;

    // A negative amount would turn into a huge size_t, so it reserves nothing; the loop then makes
    // no copies and GetNext throws.
    pieces.reserve(amount > 0 ? static_cast<std::size_t>(amount) : 0);
    for (int i = 0; i < amount; ++i) {
        engine::GameObject* copy = engine::World::Current().Instantiate(prefabObject, &gameObject());
        UIPiece* piece =
            slot < copy->components().size() ? dynamic_cast<UIPiece*>(copy->components()[slot].get()) : nullptr;
        if (!piece) throw std::runtime_error("[UIPieceHolder] The copy of '" + prefabObject.name + "' has no UIPiece.");
        piece->transform().SetLocalScale(engine::Vector3(1, 1, 1));
        pieces.emplace_back(piece);
    }
}

UIPiece& UIPieceHolder::GetNext() {
    const int count = static_cast<int>(pieces.size());
    if (count == 0)
        throw std::logic_error("[UIPieceHolder] There is no piece to hand out on '" + gameObject().name + "'.");
    // index is public: bring a value written from outside back into the ring.
    index = ((index % count) + count) % count;
    // With five pieces, an index of -1 has become 4 by now, and 7 has become 2.
    UIPiece* piece = pieces[static_cast<std::size_t>(index)].Get();
    // Advanced before the null check, so after a destroyed piece has raised its error the next
    // call moves on.
    index = (index + 1) % count;
    if (!piece) throw std::runtime_error("[UIPieceHolder] A piece of '" + gameObject().name + "' has been destroyed.");
    return *piece;
}

UIPiece& UIPieceHolder::Follow(engine::Transform& target, engine::Vector3 offset, float scale) {
    UIPiece& piece = GetNext();
    piece.Follow(target, offset, scale);
    return piece;
}

UIPiece& UIPieceHolder::FollowShow(engine::Transform& target, engine::Vector3 offset, float scale) {
    UIPiece& piece = GetNext();
    piece.FollowShow(target, offset, scale, WAIT_DURATION);
    return piece;
}

UIPiece& UIPieceHolder::Show(engine::Vector3 position, engine::Vector3 offset, float scale, float verticalMove) {
    UIPiece& piece = GetNext();
    piece.Show(position, offset, scale, verticalMove, WAIT_DURATION);
    return piece;
}

void UIPieceHolder::Reset() {
    for (const engine::Ref<UIPiece>& piece : pieces)
        if (UIPiece* p = piece.Get()) p->Hide();
}

} // namespace Frameworks::UI::Utils
