// The settings panel in the assembled main scene, pressed through the canvas
// as a player would: it opens from the home screen, closes by its button or
// the back key, and its switches and language button change the record,
// the sound the game makes, the haptic taps and every localised label.
#include "app/SettingsUI.h"
#include <memory>
#include <string>
#include "app/MainScene.h"
#include "engine/audio/AudioDevice.h"
#include "engine/core/Trace.h"
#include "engine/platform/PlatformServices.h"
#include "engine/platform/RecordingHaptics.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiQueries.h"
#include "framework/managers/PlayerData.h"
#include "framework/managers/PlayerDataManager.h"
#include "framework/texts/GameLanguage.h"
#include "game/GameController.h"
#include "game/screens/HomeUI.h"
#include "support/FeltSceneFixture.h"

using namespace engine;
using Frameworks::GameTexts::GameLanguage;

namespace {

class SettingsUITest : public FeltSceneFixture {
protected:
    // A test calls this itself rather than getting it from SetUp, so it can prepare something
    // before the launch, such as opening the audio device, and can run it a second time after
    // Restart().
    void Build() {
        UiQueries::InstallTapResolver(*world);
        BuildMainScene(OneAppleLevel());
        Seconds(0.6); // the launch, then home
        // The panel is still closed here, yet the lookup has to find it: the tests read its
        // switches through this pointer.
        panel = world->FindObjectOfType<SettingsUI>(true);
        ASSERT_NE(panel, nullptr);
    }
    // A press and release at the centre of the named object, then the panel's fade.
    void Tap(const std::string& name) {
        const auto at = UiQueries::ScreenCenterOf(name);
        ASSERT_TRUE(at.has_value()) << name << " is not on screen";
        // Press and release go in on separate frames, so the press has been handled before the
        // release arrives.
        PushPointer(InputEvent::Type::Down, at->x, at->y);
        Frames(1);
        PushPointer(InputEvent::Type::Up, at->x, at->y);
        Frames(1);
        // Opening and closing both fade. Waiting slightly longer than FADE lets the caller check
        // the settled state straight after a tap.
        Seconds(SettingsUI::FADE + 0.05);
    }
    void Back() {
        InputEvent e;
        e.type = InputEvent::Type::Back;
        world->PushEvent(e);
        Frames(1);
        Seconds(SettingsUI::FADE + 0.05);
    }
    // Asked of the controller on each call, never kept, so after a restart it gives the new game's
    // record.
    Frameworks::Managers::PlayerData& record() { return GameController::Instance->playerData(); }
    static std::string TextOf(const std::string& name) {
        GameObject* g = UiQueries::FindActive(name);
        const Text* t = g ? g->GetComponent<Text>() : nullptr;
        return t ? t->text() : std::string("<none>");
    }
    // A switch shows on: green track, knob to the right.
    static bool LooksOn(const SettingsUI::Switch& s) {
        // Both signs must agree, so a false result may mean that just one of them is off. The
        // sound test therefore checks OFF_COLOR separately.
        return s.track->color == SettingsUI::ON_COLOR && s.knob->anchoredPosition().x > 0;
    }

    // Not owned. Null until Build finds it, and to be found again by another Build after a
    // restart.
    SettingsUI* panel = nullptr;
};

} // namespace

TEST_F(SettingsUITest, TheHomeScreensButtonOpensThePanelAndItsCloseButtonOrTheBackKeyCloseIt) {
    Build();
    EXPECT_FALSE(panel->visible());
    EXPECT_EQ(UiQueries::FindActive("SoundToggle"), nullptr) << "nothing to press while closed";
    Tap("SettingsButton");
    EXPECT_TRUE(panel->visible());
    Tap("CloseButton");
    EXPECT_FALSE(panel->visible());
    // Tap has waited out the fade, so by now the object itself must be inactive, not merely
    // invisible.
    EXPECT_FALSE(panel->gameObject().activeSelf());
    Tap("SettingsButton");
    ASSERT_TRUE(panel->visible());
    Back();
    EXPECT_FALSE(panel->visible());
    EXPECT_EQ(GameController::Instance->state, GameController::State::Home) << "the back key only closed the panel";
}

TEST_F(SettingsUITest, WhileOpenThePanelCoversTheHomeScreen) {
    Build();
    // Capture starts before the presses, so a play click that got through would be among the
    // records.
    Trace::SetCapture(true);
    Tap("SettingsButton");
    // Where the play button is, the panel's shade catches the press.
    const auto play = UiQueries::ScreenCenterOf("PlayButton");
    ASSERT_TRUE(play.has_value());
    PushPointer(InputEvent::Type::Down, play->x, play->y);
    Frames(1);
    PushPointer(InputEvent::Type::Up, play->x, play->y);
    // Longer than the wait in Tap, to give a press that slipped through time to change the state
    // checked below.
    Seconds(1);
    for (const auto& r : Trace::Captured()) EXPECT_NE(r.value("name", ""), "HomeUI.Events.OnPlayButtonClick");
    EXPECT_EQ(GameController::Instance->state, GameController::State::Home);
}

TEST_F(SettingsUITest, TheSoundSwitchSilencesTheGameAndShowsItsState) {
    // Opened before Build, so the device is there from the launch on.
    ASSERT_TRUE(audio.Open());
    Build();
    Seconds(2.5); // the music up
    Tap("SettingsButton");
    ASSERT_TRUE(LooksOn(panel->soundSwitch));
    Tap("SoundToggle");
    EXPECT_FALSE(record().sound);
    EXPECT_FALSE(LooksOn(panel->soundSwitch));
    EXPECT_EQ(panel->soundSwitch.track->color, SettingsUI::OFF_COLOR);
    EXPECT_TRUE(LooksOn(panel->hapticSwitch)) << "the other switch is left alone";
    // Marked after Tap's wait, so the peak covers only the second that follows, not what sounded
    // before or during the tap. The comparison with zero has no tolerance.
    std::size_t from = audio.Frames();
    Seconds(1);
    EXPECT_EQ(audio.PeakFrom(from), 0.0f) << "not a sound with sound off";
    Tap("SoundToggle");
    EXPECT_TRUE(record().sound);
    EXPECT_TRUE(LooksOn(panel->soundSwitch));
    // A new mark keeps the silent second out of this measurement.
    from = audio.Frames();
    Seconds(1);
    EXPECT_GT(audio.PeakFrom(from), 0.01f) << "the music again";
}

TEST_F(SettingsUITest, TheVibrationSwitchStopsTheTapsAndTapsOnceWhenSwitchedOn) {
    Build();
    Tap("SettingsButton");
    Tap("HapticToggle");
    EXPECT_FALSE(record().haptic);
    EXPECT_FALSE(LooksOn(panel->hapticSwitch));
    EXPECT_TRUE(haptics->Requests().empty());
    // Asks the controller directly, without the panel, so the setting itself has to stop the tap.
    GameController::Instance->TriggerHaptic(GameController::HapticType::Success);
    EXPECT_TRUE(haptics->Requests().empty()) << "off means off";
    Tap("HapticToggle");
    EXPECT_TRUE(record().haptic);
    // The list was empty until now, so its one entry comes from switching on. The Success asked
    // for while off was dropped, not held back for later.
    ASSERT_EQ(haptics->Requests().size(), 1u);
    EXPECT_EQ(haptics->Requests()[0], IHaptics::Kind::LightImpact);
}

TEST_F(SettingsUITest, TheLanguageButtonStepsThroughTheTwelveAndEveryLabelFollows) {
    Build();
    Tap("SettingsButton");
    // In the order of the button's steps: the first tap gives Korean, the twelfth English.
    // Traditional Chinese and Japanese share the title 設定, so the name and the sound label tell
    // those two apart.
    const struct {
        GameLanguage language;
        const char* name;
        const char* sound;
        const char* title;
    } steps[] = {
        {GameLanguage::Korean, "한국어", "사운드", "설정"},
        {GameLanguage::ChineseSimplified, "简体中文", "声音", "设置"},
        {GameLanguage::ChineseTraditional, "繁體中文", "聲音", "設定"},
        {GameLanguage::Japanese, "日本語", "サウンド", "設定"},
        {GameLanguage::French, "Français", "Son", "PARAMÈTRES"},
        {GameLanguage::German, "Deutsch", "Ton", "EINSTELLUNGEN"},
        {GameLanguage::Spanish, "Español", "Sonido", "AJUSTES"},
        {GameLanguage::Portugues, "Português", "Som", "CONFIGURAÇÕES"},
        {GameLanguage::Italian, "Italiano", "Suono", "IMPOSTAZIONI"},
        {GameLanguage::Russian, "Русский", "Звук", "НАСТРОЙКИ"},
        {GameLanguage::Arabic, "العربية", "الصوت", "الإعدادات"},
        {GameLanguage::English, "English", "Sound", "SETTINGS"},
    };
    for (const auto& s : steps) {
        SCOPED_TRACE(s.name);
        Tap("LanguageButton");
        EXPECT_EQ(record().language, s.language);
        // The texts carry the font markup of their language around the words.
        EXPECT_NE(TextOf("LanguageButtonLabel").find(s.name), std::string::npos) << TextOf("LanguageButtonLabel");
        EXPECT_NE(TextOf("SoundLabel").find(s.sound), std::string::npos) << TextOf("SoundLabel");
        EXPECT_NE(TextOf("SettingsTitle").find(s.title), std::string::npos) << TextOf("SettingsTitle");
    }
    // Still set although the last step landed on English.
    EXPECT_TRUE(record().hasLanguageChanged);
}

// The choices are the record's: a quit saves them, and the next start keeps
// them, the language too (the device's language no longer overrides it).
TEST_F(SettingsUITest, TheChoicesOutliveAQuitAndARestart) {
    Build();
    Tap("SettingsButton");
    // Four steps: Korean, Simplified Chinese, Traditional Chinese, Japanese.
    for (int i = 0; i < 4; ++i) Tap("LanguageButton");
    Tap("SoundToggle");
    Tap("HapticToggle");
    // Stops here if the steps ended elsewhere, since the checks after the restart rely on this
    // language having been chosen.
    ASSERT_EQ(record().language, GameLanguage::Japanese);
    world->Quit();
    Restart();
    // Launches the scene again and points `panel` at the new one.
    Build();
    EXPECT_EQ(record().language, GameLanguage::Japanese);
    EXPECT_FALSE(record().sound);
    EXPECT_FALSE(record().haptic);
    // The home screen is already in Japanese before the settings are opened, so the saved language
    // reaches the labels and not just the record.
    EXPECT_NE(TextOf("PlayButtonLabel").find("プレイ"), std::string::npos) << TextOf("PlayButtonLabel");
    // No switch is pressed after this, so their look must come from the loaded record.
    Tap("SettingsButton");
    EXPECT_FALSE(LooksOn(panel->soundSwitch));
    EXPECT_FALSE(LooksOn(panel->hapticSwitch));
}
