/*
 * Links the panel's buttons to the controller's settings and paints the switches from what the
 * controller reports. A toggle changes the controller first and then calls Refresh, which reads
 * the value back, so the panel keeps no on/off state of its own that could drift from the real
 * one. Without a controller the toggles change nothing.
 */
#include "app/SettingsUI.h"
#include "engine/input/Input.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "framework/core/GameControllerBase.h"
#include "framework/managers/PlayerDataBase.h"
#include "framework/managers/PlayerDataManager.h"
#include "framework/texts/GameTextUtils.h"
#include "framework/ui/UIComponentExtensions.h"
#include "game/screens/ScreenTrace.h"

using Frameworks::Components::Games::GameControllerBase;
using Frameworks::UI::Components::UIComponentExtensions;

namespace {

// A button that was not assigned is skipped, and nothing wires it later.
void Wire(engine::Ref<Frameworks::UI::Utils::UIButton>& button, SettingsUI* panel, void (SettingsUI::*action)()) {
    if (auto* b = button.Get()) b->OnButtonClicked.Set(engine::Callback<>::Bind(panel, action));
}

// Shares its name with the member function Show, which is why Refresh has to call it as ::Show.
void Show(const SettingsUI::Switch& s, bool on) {
    if (auto* track = s.track.Get()) track->color = on ? SettingsUI::ON_COLOR : SettingsUI::OFF_COLOR;
    if (auto* knob = s.knob.Get())
        knob->SetAnchoredPosition({on ? SettingsUI::KNOB_TRAVEL : -SettingsUI::KNOB_TRAVEL, 0});
}

} // namespace

void SettingsUI::OnCreate() {
    Wire(openButton, this, &SettingsUI::Show);
    Wire(closeButton, this, &SettingsUI::Hide);
    Wire(soundToggle, this, &SettingsUI::ToggleSound);
    Wire(hapticToggle, this, &SettingsUI::ToggleHaptic);
    Wire(languageButton, this, &SettingsUI::NextLanguage);
    Refresh();
}

void SettingsUI::OnFrame() {
    // Only an open panel runs its frames: at alpha 0 its object is off.
    if (engine::Input::backPressed()) Hide();
}

void SettingsUI::Show() {
    ScreenTrace::Shown("SettingsUI");
    // The settings may have changed while the panel was closed, so the switches are set before the
    // fade makes them visible.
    Refresh();
    UIComponentExtensions::DOFade(*this, 1, FADE);
}

void SettingsUI::Hide() {
    ScreenTrace::Hidden("SettingsUI");
    UIComponentExtensions::DOFade(*this, 0, FADE);
    UIComponent::Hide();
}

void SettingsUI::Refresh() {
    const GameControllerBase* controller = GameControllerBase::Instance.Get();
    ::Show(soundSwitch, !controller || controller->sound());
    ::Show(hapticSwitch, !controller || controller->haptic());
}

void SettingsUI::ToggleSound() {
    if (GameControllerBase* controller = GameControllerBase::Instance.Get()) controller->SetSound(!controller->sound());
    Refresh();
}

void SettingsUI::ToggleHaptic() {
    if (GameControllerBase* controller = GameControllerBase::Instance.Get()) {
        // The new setting is stored before the tap is asked for; the other way round, switching on
        // would ask for it while vibration was still off.
        controller->SetHaptic(!controller->haptic());
        controller->TriggerHaptic(GameControllerBase::HapticType::Light);
    }
    Refresh();
}

void SettingsUI::NextLanguage() {
    GameControllerBase* controller = GameControllerBase::Instance.Get();
    if (!controller) return;
    // The mark goes into the record before the language is changed, so it is already there when
    // SetLanguage runs. A missing manager or record skips only the mark, not the change.
    if (auto* manager = Frameworks::Managers::PlayerDataManager::Instance.Get())
        if (auto* record = manager->playerData()) record->hasLanguageChanged = true;
    controller->SetLanguage(Frameworks::GameTexts::GameTextUtils::GetNextLanguage());
}
