/*
 * Drives the game from start-up to quit and links the player record to the engine's time, audio
 * and haptics. OnCreate settles which controller lives, OnFirstFrame applies the stored settings
 * and arranges the launch event, OnFrame reads the debug gestures and renews the time scale, and
 * OnQuit saves. Settings are read and written through Record(), so the player data manager must
 * have its record by the first frame. The gestures only change the console's state fields, which
 * OnImmediateGui then draws from.
 */
#include "framework/core/GameControllerBase.h"
#include <chrono>
#include <ctime>
#include <string>
#include "engine/audio/AudioDevice.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/debuggui/DebugGui.h"
#include "engine/input/Input.h"
#include "engine/platform/PlatformServices.h"
#include "engine/render/Texture2D.h"
#include "engine/tween/TweenManager.h"
#include "framework/core/DelayedCaller.h"
#include "framework/core/LoaderBase.h"
#include "framework/managers/AdsManager.h"
#include "framework/managers/PlayerDataManager.h"
#include "framework/texts/GameTextUtils.h"

namespace Frameworks::Components::Games {

namespace {

// The formatted text must fit 64 characters with its terminator; the two formats used here give 20
// and 19.
std::string UtcText(const char* format) {
    const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm tm{};
    gmtime_r(&now, &tm);
    char buf[64];
    std::strftime(buf, sizeof buf, format, &tm);
    return buf;
}

// A missing record raises an error, so no setting quietly falls back to a default. Callers fetch
// the record anew for each use.
Managers::PlayerDataBase& Record() {
    auto* data = Managers::PlayerDataManager::Instance->playerData();
    if (!data) throw engine::NullReferenceError("[GameControllerBase] The player data manager has no record.");
    return *data;
}

} // namespace

std::string GameControllerBase::NowText() { return UtcText("%Y-%m-%dT%H:%M:%SZ"); }

GameTexts::GameLanguage GameControllerBase::language() const { return Record().language; }

// The value is stored before the event, so listeners that read language() already get the new one.
void GameControllerBase::SetLanguage(GameTexts::GameLanguage value) {
    Record().language = value;
    Events::OnLanguageChange.Invoke();
}

bool GameControllerBase::sound() const { return Record().sound; }

// The setting is stored even without an audio device. It pauses the listener and leaves its volume
// alone, so it stays independent of Pause and Resume, which change only the volume.
void GameControllerBase::SetSound(bool value) {
    Record().sound = value;
    if (auto* device = engine::AudioDevice::Current()) device->listener().SetPaused(!value);
}

bool GameControllerBase::haptic() const { return Record().haptic; }
void GameControllerBase::SetHaptic(bool value) { Record().haptic = value; }

void GameControllerBase::ApplyListenerVolume(float v) {
    if (auto* device = engine::AudioDevice::Current()) device->listener().SetVolume(v);
}

// The flag stops OnFrame from writing timeScale back over the zero on the next frame.
void GameControllerBase::Pause() {
    _isPaused = true;
    engine::Time::SetTimeScale(0);
    ApplyListenerVolume(0);
}

// Restores from the fields, not from values remembered at the pause, so a timeScale or volume
// changed meanwhile takes effect now.
void GameControllerBase::Resume() {
    _isPaused = false;
    engine::Time::SetTimeScale(timeScale);
    ApplyListenerVolume(volume);
}

// Does nothing while haptics are off in the record, or for a value outside the enum.
void GameControllerBase::TriggerHaptic(HapticType type) {
    if (!haptic()) return;
    using Kind = engine::IHaptics::Kind;
    Kind kind;
    switch (type) {
    case HapticType::Light: kind = Kind::LightImpact; break;
    case HapticType::Medium: kind = Kind::MediumImpact; break;
    case HapticType::Heavy: kind = Kind::HeavyImpact; break;
    case HapticType::Success: kind = Kind::Success; break;
    case HapticType::Failure: kind = Kind::Failure; break;
    case HapticType::Warning: kind = Kind::Warning; break;
    default: return;
    }
    engine::PlatformServices::haptics().Trigger(kind);
}

void GameControllerBase::ResetStartTime() { startedTime = NowText(); }

// The listener bound in OnCreate; it passes each message on to the virtual HandleLog, which a
// derived controller can override.
void GameControllerBase::OnLogMessage(const std::string& logString, const std::string& stackTrace,
                                      engine::LogType kind) {
    HandleLog(logString, stackTrace, kind);
}

void GameControllerBase::HandleLog(const std::string&, const std::string&, engine::LogType) {}

void GameControllerBase::OnBackKeyPressed() { Events::OnBackkeyPress.Invoke(); }

// Controllers not yet created or already being destroyed do not count. Of two in one scene, the
// first to be created finds no rival and the second then finds the first.
bool GameControllerBase::AnotherControllerLives() const {
    for (const GameControllerBase* other : engine::World::Current().FindObjectsOfType<GameControllerBase>())
        if (other != this && other->IsCreated() && !other->IsAwaitingDestruction()) return true;
    return false;
}

void GameControllerBase::OnCreate() {
    // One controller per run: a later one (a second scene load, a second one in
    // the scene) leaves Instance to the one that lives and destroys its object.
    const bool duplicate = AnotherControllerLives();
    if (!duplicate) Instance = this;
    engine::Time::SetTargetFrameRate(60);
    engine::Log::AddListener(engine::Log::Listener::Bind(this, &GameControllerBase::OnLogMessage));
    ApplyListenerVolume(volume);
    engine::World::Current().tweens().SetCapacity(1000, 1000);
    engine::PlatformServices::haptics().SetDebugLog(false);
    debugTexture = std::make_shared<engine::Texture2D>(1, 1);
    debugTexture->SetPixel(0, 0, engine::Color32::FromColor(engine::Color(0, 0, 0, 0.7f)));
    debugTexture->Apply();
    // Being persistent, the surviving controller is still there after a scene load, where a newly
    // loaded one finds it.
    if (duplicate)
        engine::World::Current().Destroy(&gameObject());
    else
        engine::World::Current().MarkPersistent(gameObject());
}

void GameControllerBase::OnFirstFrame() {
    Managers::PlayerDataBase& record = Record();
    // Until the record's flag is set, each start replaces the stored language with the system's
    // and raises OnLanguageChange before Initialize. With the flag set no event comes, so
    // listeners have to read the language themselves.
    if (!record.hasLanguageChanged) SetLanguage(GameTexts::GameTextUtils::GetSystemLanguage());
    // Writes the stored value back to itself for the side effect: the listener's pause state is
    // brought in line with it.
    SetSound(Record().sound);
    // An empty date marks the first run; later starts keep the original one.
    if (Record().firstPlayedDate.empty()) Record().firstPlayedDate = NowText();
    startedTime = UtcText("%Y/%m/%d %H:%M:%S");
    Initialize();
    // The launch event comes either from the loader's completion or, with no loader in the world,
    // from a 0.1 second timer, after Initialize in both cases. RaiseLaunch is static, so neither
    // route holds a pointer to this controller.
    if (auto* loader = engine::World::Current().FindObjectOfType<Core::LoaderBase>())
        loader->OnLoaderComplete = engine::Callback<>(&GameControllerBase::RaiseLaunch);
    else
        Core::DelayedCaller::DelayedCall(0.1f, engine::Callback<>(&GameControllerBase::RaiseLaunch),
                                         {.killable = true, .isLoop = false, .ignoreTimeScale = false});
}

void GameControllerBase::RaiseLaunch() { Events::OnGameLaunch.Invoke(); }

void GameControllerBase::OnFrame() {
    RunDebugGestures();
    // Renewed every unpaused frame, so a new timeScale applies by the next frame and a scale set
    // directly on the engine is overwritten.
    if (!_isPaused) engine::Time::SetTimeScale(timeScale);
}

void GameControllerBase::OnFocusChange(bool focused) {
    // With autoPause off the focus events are not raised either. Otherwise the state changes
    // first, so listeners already see the game paused or resumed.
    if (!autoPause) return;
    if (focused) {
        Resume();
        Events::OnGameFocusIn.Invoke();
    } else {
        Pause();
        Events::OnGameFocusOut.Invoke();
    }
}

void GameControllerBase::OnQuit() {
    // Set before the save so that the date is part of what is written.
    Record().lastPlayedDate = NowText();
    Managers::PlayerDataManager::Instance->SavePlayerData();
}

void GameControllerBase::SecondStepTest(float x, float y, float w, float h) {
    if (x < 0.1f * w && y > 0.9f * h && debugPhase == 1) debugPhase = 2;
}

// Two gestures run side by side: eleven presses in a corner open the ads debugger, and one
// unbroken drag opens the console. On a 1000 x 2000 screen, pressing at (50, 1000) sets phase 1,
// dragging to (50, 1900) sets phase 2, and releasing at (950, 1900) shows the console.
void GameControllerBase::RunDebugGestures() {
    const float w = static_cast<float>(engine::Input::screenWidth());
    const float h = static_cast<float>(engine::Input::screenHeight());
    const engine::Vector2 p = engine::Input::pointerPosition();
    if (engine::Input::pointerPressed()) {
        // A press outside this corner restarts the count. debugEnabled applies to this counter
        // only, not to the drag.
        if (p.x < 0.2f * w && p.y > 0.8f * h && debugEnabled) {
            if (++debugClick >= 11) {
                debugClick = 0;
                if (auto* ads = Managers::AdsManager::Instance()) ads->OpenDebugMode();
            }
        } else {
            debugClick = 0;
        }
        if (p.x < 0.1f * w && p.y > 0.4f * h && p.y < 0.6f * h) {
            debugPhase = 1;
            SecondStepTest(p.x, p.y, w, h);
        } else {
            debugPhase = 0;
        }
    } else if (debugPhase == 1) {
        SecondStepTest(p.x, p.y, w, h);
    }
    if (engine::Input::pointerReleased()) {
        if (p.x > 0.9f * w && p.y > 0.9f * h && debugPhase == 2) debugConsoleVisible = true;
        // Every release ends the drag, so its steps cannot be spread over several presses.
        debugPhase = 0;
    }
}

void GameControllerBase::OnImmediateGui() {
    engine::DebugGui& gui = engine::DebugGui::Current();
    const int w = engine::Input::screenWidth();
    const int h = engine::Input::screenHeight();
    const engine::Matrix4x4 saved = gui.GetMatrix();
    // Maps 600 layout units to the screen's height: a height of 1200 gives a scale of 2.
    const float scale = static_cast<float>(h) / DEBUG_CONSOLE_HEIGHT;
    gui.SetMatrix(engine::Matrix4x4::Scale({scale, scale, 1}));
    if (debugConsoleVisible) DrawDebugConsole(gui, w, h);
    // Put back even while hidden: no later drawing this frame inherits the console's scale.
    gui.SetMatrix(saved);
}

// The layout's width follows from the scale: 1920 x 1200 pixels become 960 x 600 units. The close
// button is drawn under either page, and closing also returns to the default page for the next
// opening.
void GameControllerBase::DrawDebugConsole(engine::DebugGui& gui, int w, int h) {
    if (debugTexture) gui.DrawTexture(engine::Rect(0, 0, static_cast<float>(w), static_cast<float>(h)), *debugTexture);
    // The rows span the screen's width in the console's units.
    gui.BeginLayout(
        engine::Rect(0, 0, static_cast<float>(w) * DEBUG_CONSOLE_HEIGHT / static_cast<float>(h), DEBUG_CONSOLE_HEIGHT));
    if (debugGameData)
        DrawGamedataDebug();
    else
        DrawDefaultDebugPage(gui, w, h);
    if (gui.LayoutButton("Close Debug Console")) {
        debugConsoleVisible = false;
        debugGameData = false;
    }
}

void GameControllerBase::DrawDefaultDebugPage(engine::DebugGui& gui, int w, int h) {
    const engine::DeviceInfo& info = engine::PlatformServices::deviceInfo();
    gui.LayoutLabel(info.PackageIdentifier());
    gui.LayoutLabel("Version : " + info.VersionText());
    gui.LayoutLabel("Width : " + std::to_string(w));
    gui.LayoutLabel("Height : " + std::to_string(h));
    if (gui.LayoutButton("Open ADS Debug Console"))
        if (auto* ads = Managers::AdsManager::Instance()) ads->OpenDebugMode();
    // The page was already chosen for this pass, so the game data appears from the next one.
    if (gui.LayoutButton("Show GameData")) debugGameData = true;
    // The button shows the current language and moves to the next one through SetLanguage, so
    // listeners are told.
    if (gui.LayoutButton(GameTexts::GameTextUtils::Name(language())))
        SetLanguage(GameTexts::GameTextUtils::GetNextLanguage());
    // Has no action in this game.
    gui.LayoutButton("Reset");
}

} // namespace Frameworks::Components::Games
