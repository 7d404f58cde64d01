#pragma once
#include <memory>
#include <string>
#include "engine/core/LogType.h"
#include "engine/core/StaticEvent.h"
#include "engine/core/StaticRef.h"
#include "framework/core/GameBehaviourBase.h"
#include "framework/texts/GameLanguage.h"

namespace engine {
class DebugGui;
class Texture2D;
}

namespace Frameworks::Components::Games {

// The game scene's root component, one per run: start-up and launch, the
// app's life cycle (focus, quit), the global settings kept in the player
// record, the pinned time scale, haptics and the hidden debug console.
class GameControllerBase : public GameBehaviourBase {
public:
    struct Events {
        static inline engine::StaticEvent<> OnGameLaunch{"GameControllerBase.Events.OnGameLaunch"};
        static inline engine::StaticEvent<> OnBackkeyPress{"GameControllerBase.Events.OnBackkeyPress"};
        static inline engine::StaticEvent<> OnLanguageChange{"GameControllerBase.Events.OnLanguageChange"};
        static inline engine::StaticEvent<> OnGameFocusIn{"GameControllerBase.Events.OnGameFocusIn"};
        static inline engine::StaticEvent<> OnGameFocusOut{"GameControllerBase.Events.OnGameFocusOut"};
    };
    enum class HapticType { Light = 0, Medium = 1, Heavy = 2, Success = 3, Failure = 4, Warning = 5 };

    static inline engine::StaticRef<GameControllerBase> Instance;

    // Settings (scene values).
    bool debugEnabled = false;
    bool autoPause = false;
    float timeScale = 1;
    float volume = 1;

    bool isPaused() const { return _isPaused; }
    GameTexts::GameLanguage language() const;
    // Stores the language in the record and raises OnLanguageChange, even when unchanged.
    void SetLanguage(GameTexts::GameLanguage value);
    bool sound() const;
    // Stores the setting and pauses the audio listener when false.
    void SetSound(bool value);
    bool haptic() const;
    void SetHaptic(bool value);

    void Pause();
    void Resume();
    void TriggerHaptic(HapticType type);
    void ResetStartTime();
    const std::string& startedTimeText() const { return startedTime; }

    // The platform's general UTC date-and-time text, used for the record's dates.
    static std::string NowText();

    void OnCreate() override;
    void OnFirstFrame() override;
    void OnFrame() override;
    void OnFocusChange(bool focused) override;
    void OnQuit() override;
    void OnImmediateGui() override;

protected:
    virtual void Initialize() {}
    virtual void OnBackKeyPressed();
    virtual void HandleLog(const std::string& logString, const std::string& stackTrace, engine::LogType kind);
    // The console's game-data page, drawn with engine::DebugGui::Current() in
    // the console's 600-unit-tall layout, above the close button. The base draws nothing.
    virtual void DrawGamedataDebug() {}

    // Debug console state (drawn by the console, driven by the gestures).
    bool debugConsoleVisible = false;
    bool debugGameData = false;
    int debugPhase = 0;
    int debugClick = 0;
    // The console's backdrop: 1 x 1 of (0, 0, 0, 0.7), made at creation.
    std::shared_ptr<engine::Texture2D> debugTexture;

    // The console's layout is as tall as this many units, whatever the screen.
    static constexpr float DEBUG_CONSOLE_HEIGHT = 600;

private:
    void RunDebugGestures();
    void DrawDebugConsole(engine::DebugGui& gui, int w, int h);
    void DrawDefaultDebugPage(engine::DebugGui& gui, int w, int h);
    void SecondStepTest(float x, float y, float w, float h);
    void ApplyListenerVolume(float v);
    void OnLogMessage(const std::string& logString, const std::string& stackTrace, engine::LogType kind);
    static void RaiseLaunch();

    bool AnotherControllerLives() const;

    bool _isPaused = false;
    std::string startedTime;
};

} // namespace Frameworks::Components::Games
