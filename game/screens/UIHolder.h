#pragma once
#include "engine/core/Ref.h"
#include "engine/core/StaticRef.h"
#include "framework/ui/TintUI.h"
#include "framework/ui/UIHolderBase.h"
#include "game/screens/CoinUI.h"
#include "game/screens/CompleteUI.h"
#include "game/screens/FailUI.h"
#include "game/screens/HomeUI.h"
#include "game/screens/PieceUI.h"
#include "game/screens/PlayUI.h"

// The game's screen holder: one place to reach every screen of the game.
class UIHolder : public Frameworks::UI::Components::UIHolderBase {
public:
    static inline engine::StaticRef<UIHolder> Instance;

    engine::Ref<PieceUI> pieceUI;
    engine::Ref<HomeUI> homeUI;
    engine::Ref<CoinUI> coinUI;
    engine::Ref<PlayUI> playUI;
    engine::Ref<FailUI> faiUI;
    engine::Ref<CompleteUI> completeUI;
    engine::Ref<Frameworks::UI::Components::TintUI> tintUI;

    // The holder's collection first, then Instance.
    void OnCreate() override;
};
