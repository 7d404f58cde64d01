#pragma once
#include <memory>
#include <vector>
#include "app/AppOptions.h"
#include "app/LevelData.h"
#include "engine/input/InputEvent.h"
#include "engine/input/InputScript.h"

namespace engine {
class World;
class AudioSystem;
class IWindow;
class PreferenceStore;
}

// One run of the game: opens the log, trace and preference store, makes the
// world and its scenes, feeds scripted input and steps frames until the run
// ends (time up, quit, a quit signal, kill or script done). Every end but a
// kill gives the game its quit notification, so the record is saved.
class App {
public:
    explicit App(AppOptions options);
    ~App();
    App(const App&) = delete;
    App& operator=(const App&) = delete;

    // Returns the process exit status. In the browser the frames run on the
    // page's animation frames, so the call returns only when the run cannot start.
    int Run();

    // The same run in steps, for a host that owns the loop: Start gives an
    // exit status when the run cannot start (else -1); then Frame once a frame
    // until it returns false; then Stop gives the exit status.
    int Start();
    bool Frame();
    int Stop();

private:
    int Prepare();
    void FeedInput(double now);
    bool ShouldStop(double now) const;
    // The bot was given a number of levels: the run lasts until they are played.
    bool BotPlaysLevels() const;
    bool OpenWindow();
    void AfterFrame(double now);

    AppOptions _options;
    std::unique_ptr<engine::World> _world;
    std::unique_ptr<engine::AudioSystem> _audio;
    // Only in windowed runs (a desktop window or a browser page); null when headless.
    std::unique_ptr<engine::IWindow> _window;
    bool _screenshotTaken = false;
    std::shared_ptr<engine::PreferenceStore> _prefs;
    std::unique_ptr<engine::InputScript> _script;
    std::vector<engine::InputEvent> _due;
    double _stopAt = 0;
    // The main scene's levels, registered with it after the first frame (loader runs only).
    std::vector<LevelData> _levelsToRegister;
    bool _mainToRegister = false;
};
