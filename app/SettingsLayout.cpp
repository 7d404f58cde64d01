/*
 * Assembles the settings panel as a tree of objects and hands back the SettingsUI that runs it.
 * Small helpers make the repeated shapes (discs, turned bars, round buttons, switches, row
 * labels), and Build places them and stores each button and switch part in the component's fields.
 * Those fields are filled only after the component is added, while SettingsUI::OnCreate wires just
 * the buttons it finds, so its creation step must not run before Build has finished.
 */
#include "app/SettingsLayout.h"
#include <string>
#include "app/CanvasBuilder.h"
#include "app/ScreenPalette.h"
#include "app/SettingsUI.h"
#include "engine/core/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "framework/ui/UIButton.h"
#include "game/screens/HomeUI.h"

using engine::Color;
using engine::GameObject;
using engine::Vector2;
using CB = CanvasBuilder;
using P = ScreenPalette;
using Frameworks::UI::Utils::UIButton;

namespace {

constexpr Vector2 MIDDLE{0.5f, 0.5f};

// The sprite is stretched to the place's size: equal sides give a disc, while the 220 x 110 switch
// track gives a wider shape.
engine::Image* Disc(const std::string& name, GameObject* parent, const CB::Place& place, Color color) {
    engine::Image* image = CB::Image(name, parent, place, color);
    image->sprite = "Circle";
    return image;
}

// A bar through the middle of `parent`, turned by `angle` degrees.
void Bar(const std::string& name, GameObject* parent, Vector2 size, float angle, Color color) {
    CB::Image(name, parent, CB::At(MIDDLE, {0, 0}, size), color)->transform().SetLocalEulerAngles({0, 0, angle});
}

// A round button that scales on click and draws nothing but its face.
UIButton* RoundButton(const std::string& name, GameObject* parent, const CB::Place& place, Color color) {
    // The face is both the picture and the pointer target, so it needs raycastTarget for the
    // button on the same object to be clicked.
    engine::Image* face = Disc(name, parent, place, color);
    face->raycastTarget = true;
    auto* button = face->gameObject().AddComponent<UIButton>();
    button->defaultBehaviour = UIButton::UIButtonBehaviour::Scale;
    return button;
}

// A gear: eight teeth round a ring with a hole, in any language.
UIButton* BuildSettingsButton(HomeUI& home) {
    // The anchor {0, 1} is the parent's top-left corner, so the offset runs 110 units right and
    // 110 down from it.
    UIButton* button =
        RoundButton("SettingsButton", &home.gameObject(), CB::At({0, 1}, {110, -110}, {140, 140}), P::TEAL);
    GameObject* face = &button->gameObject();
    // Each bar crosses the centre and shows at both ends, so four bars at 0, 45, 90 and 135
    // degrees make eight teeth. They are 108 long against a ring of 78, which leaves 15 units
    // standing out at each end.
    for (int i = 0; i < 4; ++i) Bar("GearTeeth" + std::to_string(i), face, {108, 26}, 45.0f * i, P::WHITE);
    Disc("GearRing", face, CB::At(MIDDLE, {0, 0}, {78, 78}), P::WHITE);
    // The hole is a disc in the button's own colour, not a real gap, so it must change with the
    // face colour and come after the ring.
    Disc("GearHole", face, CB::At(MIDDLE, {0, 0}, {32, 32}), P::TEAL);
    return button;
}

// A switch: a rounded track that is the button, with its knob.
UIButton* BuildSwitch(const std::string& name, GameObject* parent, float y, SettingsUI::Switch& look) {
    // Track colour and knob place start in the "on" look; SettingsUI::Refresh later sets both from
    // the real settings.
    engine::Image* track = Disc(name, parent, CB::At(MIDDLE, {230, y}, {220, 110}), SettingsUI::ON_COLOR);
    track->raycastTarget = true;
    // The knob is a child of the track, so its offset counts from the track's middle. At 55 units
    // its edge reaches 55 + 45 = 100 of the track's 110, a margin of 10.
    engine::Image* knob =
        Disc(name + "Knob", &track->gameObject(), CB::At(MIDDLE, {SettingsUI::KNOB_TRAVEL, 0}, {90, 90}), P::WHITE);
    look.track = track;
    look.knob = knob->gameObject().GetComponent<engine::RectTransform>();
    return track->gameObject().AddComponent<UIButton>();
}

void RowLabel(const std::string& name, GameObject* parent, float y, const std::string& text) {
    CB::Label(name, parent, CB::At(MIDDLE, {-150, y}, {440, 110}), text, 70, P::INK);
}

} // namespace

SettingsUI* SettingsLayout::Build(GameObject& canvas, HomeUI& home) {
    GameObject* g = CB::Rect("SettingsUI", &canvas, CB::Stretch());
    // Switched off before any component is added, so the panel stays inactive while it is being
    // put together.
    g->SetActive(false);
    auto* group = g->AddComponent<engine::CanvasGroup>();
    group->alpha = 0;
    auto* settings = g->AddComponent<SettingsUI>();
    settings->canvasGroup = group;
    // The shade catches the pointer, so nothing under the open panel is pressed.
    CB::Image("SettingsShade", g, CB::Stretch(), P::DIM)->raycastTarget = true;
    GameObject* card = &CB::Image("SettingsPanel", g, CB::At(MIDDLE, {0, 40}, {880, 1020}), P::WHITE)->gameObject();
    CB::Label("SettingsTitle", card, CB::At({0.5f, 1}, {0, -130}, {560, 140}), "SETTINGS", 100, P::INK);
    settings->closeButton = RoundButton("CloseButton", card, CB::At({1, 1}, {-90, -90}, {120, 120}), P::CORAL);
    // Two bars turned opposite ways cross in the middle of the button to form the X.
    for (float angle : {45.0f, -45.0f})
        Bar("CloseCross", &settings->closeButton->gameObject(), {72, 16}, angle, P::WHITE);
    // A label and its switch are lined up only by passing the same y, so move both together.
    RowLabel("SoundLabel", card, 200, "Sound");
    settings->soundToggle = BuildSwitch("SoundToggle", card, 200, settings->soundSwitch);
    RowLabel("VibrationLabel", card, 20, "Vibration");
    settings->hapticToggle = BuildSwitch("HapticToggle", card, 20, settings->hapticSwitch);
    CB::Label("LanguageLabel", card, CB::At(MIDDLE, {0, -170}, {700, 100}), "Language", 64, P::INK);
    settings->languageButton =
        CB::Button("LanguageButton", card, CB::At(MIDDLE, {0, -320}, {640, 150}), P::SKY, "English", 72);
    // This button hangs under the home screen because the panel is off while closed, and a button
    // inside it could not be pressed to open it.
    settings->openButton = BuildSettingsButton(home);
    return settings;
}
