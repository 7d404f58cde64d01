#pragma once

namespace engine {
class GameObject;
}
class HomeUI;
class SettingsUI;

// Builds the settings panel by code, in the 1080 x 2340 reference layout:
// a round "SettingsButton" with a gear in the home screen's top-left
// corner, and over the screens a shade and a card with the title, the
// "SoundToggle" and "HapticToggle" switches beside their labels, the
// "LanguageButton" (showing the current language's own name) and the round
// "CloseButton". The texts carry the names the screen layout localises:
// "SettingsTitle", "SoundLabel", "VibrationLabel", "LanguageLabel" and
// "LanguageButtonLabel".
class SettingsLayout {
public:
    SettingsLayout() = delete;

    // The panel under `canvas`, switched off at alpha 0 until shown, with its
    // opening button under `home`. Call it while the canvas is inactive.
    static SettingsUI* Build(engine::GameObject& canvas, HomeUI& home);
};
