#pragma once
#include "engine/core/Ref.h"

namespace engine {
class Canvas;
class RectTransform;
class Scene;
}
namespace Frameworks::UI::Components {
class TintUI;
class FaderUI;
class BlockerUI;
}
class UIHolder;
class HomeUI;
class PlayUI;
class CompleteUI;
class FailUI;
class PieceUI;
class CoinUI;
class SettingsUI;

// Builds the game's screen canvas by code: one screen-space canvas laid out
// for 1080 x 2340 (matching width on tall screens, height on 9:16 and wider)
// with the home, play, level-complete, fail and piece screens, the coin
// spot, the white tint, the black cover (opaque at start), the input blocker
// and the screen holder that knows them all. The flow buttons are the
// objects "PlayButton", "ContinueButton" and "RetryButton"; the home screen
// opens the settings panel (SettingsLayout) with "SettingsButton".
class ScreenLayout {
public:
    static constexpr const char* CANVAS_NAME = "ScreenCanvas";

    // What the scene assembly wires up: the controller takes uiHolder.
    struct Screens {
        engine::Ref<engine::Canvas> canvas;
        engine::Ref<UIHolder> uiHolder;
        engine::Ref<HomeUI> homeUI;
        engine::Ref<PlayUI> playUI;
        engine::Ref<CompleteUI> completeUI;
        engine::Ref<FailUI> faiUI;
        engine::Ref<PieceUI> pieceUI;
        engine::Ref<CoinUI> coinUI;
        engine::Ref<SettingsUI> settingsUI;
        engine::Ref<Frameworks::UI::Components::TintUI> tintUI;
        engine::Ref<Frameworks::UI::Components::FaderUI> faderUI;
        engine::Ref<Frameworks::UI::Components::BlockerUI> blockerUI;
        // The play screen's strip the knife icons stand over.
        engine::Ref<engine::RectTransform> knifeIconArea;
    };

    ScreenLayout() = delete;

    // Builds into `scene`, which must be the scene objects are made in now
    // (the one being built, else the active one); raises std::logic_error
    // otherwise. In a scene that is already running, the creation steps run
    // before this returns, with every reference in place.
    static Screens Build(engine::Scene& scene);
};
