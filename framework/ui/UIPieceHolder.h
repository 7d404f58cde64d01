#pragma once
#include <vector>
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/math/Vector3.h"
#include "framework/ui/UIPiece.h"

namespace Frameworks::UI::Utils {

// A fixed ring of pieces copied from one template at creation (as children
// of the holder) and handed out in turn, so no piece is made or destroyed
// during play. A returned piece may be changed at once (text, colour) but
// must not be kept: the ring hands it out again later.
class UIPieceHolder : public engine::Behaviour {
public:
    static constexpr float WAIT_DURATION = 0.5f;

    engine::Ref<UIPiece> piecePrefab;
    int amount = 5;
    std::vector<engine::Ref<UIPiece>> pieces;
    int index = 0;

    // The next piece of the ring, whether or not it is still showing. Raises
    // std::logic_error when the ring is empty and std::runtime_error when
    // the piece was destroyed by someone else.
    UIPiece& GetNext();
    UIPiece& Follow(engine::Transform& target, engine::Vector3 offset, float scale);
    // FollowShow on the next piece with a wait of 0.5 s.
    UIPiece& FollowShow(engine::Transform& target, engine::Vector3 offset, float scale);
    // Show on the next piece with a wait of 0.5 s.
    UIPiece& Show(engine::Vector3 position, engine::Vector3 offset, float scale, float verticalMove);
    // Hides every piece at once, fading ones included.
    void Reset();

    // Makes `amount` copies of piecePrefab; raises std::invalid_argument
    // when piecePrefab is not set or has no UIPiece.
    void OnCreate() override;
};

} // namespace Frameworks::UI::Utils
