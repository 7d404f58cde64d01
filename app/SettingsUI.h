#pragma once
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "framework/ui/UIButton.h"
#include "framework/ui/UIComponent.h"

namespace engine {
class Image;
class RectTransform;
}

// The settings panel over the home screen: sound on or off, vibration on or
// off, and the language, each through the controller's setters (so the
// choice lives in the player record and is saved with it). Opened by
// openButton; closed by closeButton or the back key. Fades in and out over
// FADE seconds; while open it covers and blocks what is under it.
class SettingsUI : public Frameworks::UI::Components::UIComponent {
public:
    static constexpr float FADE = 0.15f;
    // Where a switch's knob sits from the middle of its track, canvas units.
    static constexpr float KNOB_TRAVEL = 55;
    static constexpr engine::Color ON_COLOR{0.3f, 0.8f, 0.36f, 1};
    static constexpr engine::Color OFF_COLOR{0.72f, 0.74f, 0.8f, 1};

    // A switch's look: its track and its knob.
    struct Switch {
        engine::Ref<engine::Image> track;
        engine::Ref<engine::RectTransform> knob;
    };

    engine::Ref<Frameworks::UI::Utils::UIButton> openButton;
    engine::Ref<Frameworks::UI::Utils::UIButton> closeButton;
    engine::Ref<Frameworks::UI::Utils::UIButton> soundToggle;
    engine::Ref<Frameworks::UI::Utils::UIButton> hapticToggle;
    engine::Ref<Frameworks::UI::Utils::UIButton> languageButton;
    Switch soundSwitch;
    Switch hapticSwitch;

    // Each button's click is wired to its action, replacing what it held.
    void OnCreate() override;
    void OnFrame() override;
    void Show() override;
    void Hide() override;

    // Sets both switches to the record's settings (on while there is no controller).
    void Refresh();
    void ToggleSound();
    // Switching vibration on taps once, so the player feels what was chosen.
    void ToggleHaptic();
    // The next of the twelve languages; the choice is marked as the
    // player's own, so the device's language no longer replaces it at start.
    void NextLanguage();
};
