#include "app/App.h"
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <sys/stat.h>
#include "app/GameMusic.h"
#include "app/LevelCatalog.h"
#include "app/LoaderScene.h"
#include "app/MainScene.h"
#include "app/QuitSignals.h"
#include "engine/audio/AudioSystem.h"
#include "engine/platform/LocalGameService.h"
#include "engine/platform/PlatformServices.h"
#include "engine/platform/PublisherReports.h"
#include "engine/ui/UiQueries.h"
#include "framework/managers/PlayerDataManager.h"
#include "engine/core/Log.h"
#include "engine/core/RealClock.h"
#include "engine/core/SimulatedClock.h"
#ifdef KNIFELINE_HAVE_GL_BACKEND
#include "engine/backends/sdl/WindowBackend.h"
#endif
#ifdef KNIFELINE_HAVE_WEB_BACKEND
#include "engine/backends/web/BrowserPlatform.h"
#include "engine/backends/web/BrowserPreferenceStore.h"
#include "engine/backends/web/WebBackend.h"
#endif
#include "engine/core/Trace.h"
#include "engine/core/World.h"
#include "engine/platform/IWindow.h"
#include "engine/platform/PreferenceStore.h"

namespace {
// How long a headless run lasts when nothing else ends it.
constexpr double DEFAULT_HEADLESS_SECONDS = 10.0;
// Grace after the last scripted event, so its effects are seen.
constexpr double SCRIPT_TAIL_SECONDS = 1.0;
// Real time a frame gives the music's render where it runs in slices (no threads).
constexpr double MUSIC_SLICE_SECONDS = 0.004;

#ifndef KNIFELINE_HAVE_WEB_BACKEND
// Empty when the store may live at path (a regular file, or nothing yet), else why not. A FIFO
// would block the load, and a device or a folder is no place for the record.
std::string PrefsPathProblem(const std::string& path) {
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0) return {};
    if (S_ISREG(info.st_mode)) return {};
    return S_ISDIR(info.st_mode) ? "it is a folder" : "it is not a regular file";
}
#endif
} // namespace

App::App(AppOptions options) : _options(std::move(options)) {}

App::~App() {
    // The audio system goes first: it must not outlive the world it mixes for.
    _audio.reset();
    if (_window) _window->FinishScreenshots();
    _window.reset();
    _world.reset();
    Frameworks::Managers::PlayerDataManager::SetPreferenceStore(nullptr);
    engine::Trace::Close();
    engine::Log::CloseFile();
}

int App::Prepare() {
    if (!_options.logFile.empty() && !engine::Log::OpenFile(_options.logFile)) {
        std::fprintf(stderr, "knifeline: cannot write the log file %s\n", _options.logFile.c_str());
        return 2;
    }
    if (!_options.trace.empty() && !engine::Trace::Open(_options.trace)) {
        std::fprintf(stderr, "knifeline: cannot write the trace file %s\n", _options.trace.c_str());
        return 2;
    }
    if (!_options.script.empty()) {
        auto script = engine::InputScript::Load(_options.script);
        if (!script) {
            std::fprintf(stderr, "knifeline: %s\n", script.Error().c_str());
            return 2;
        }
        _script = std::make_unique<engine::InputScript>(std::move(script).Value());
    }
#ifdef KNIFELINE_HAVE_WEB_BACKEND
    // The record goes to the browser's storage; its neighbours to the data folder the page keeps.
    _prefs = std::make_shared<engine::BrowserPreferenceStore>();
    const std::string besideRecord = std::string(engine::BrowserPlatform::DATA_FOLDER) + "/prefs.json";
#else
    if (const std::string problem = PrefsPathProblem(_options.prefs); !_options.prefs.empty() && !problem.empty()) {
        std::fprintf(stderr, "knifeline: --prefs: cannot keep the player record at %s: %s\n", _options.prefs.c_str(),
                     problem.c_str());
        return 2;
    }
    _prefs = std::make_shared<engine::PreferenceStore>(_options.prefs.empty() ? engine::PreferenceStore::DefaultPath()
                                                                              : _options.prefs);
    const std::string besideRecord = _prefs->Path();
#endif
    if (auto loaded = _prefs->Load(); !loaded) engine::Log::Error("[App] " + loaded.Error());

    bool windowed = false;
#if defined(KNIFELINE_HAVE_WEB_BACKEND)
    windowed = !_options.headless;
#elif defined(KNIFELINE_HAVE_GL_BACKEND)
    windowed = !_options.headless && engine::WindowBackend::DisplayAvailable();
#endif
    if (!_options.screenshot.empty() && !windowed) {
        std::fprintf(stderr, "knifeline: --screenshot needs a window, and none can be opened here\n");
        return 2;
    }
    if (!_options.headless && !windowed) {
        // No window can be opened: the bot plays a short headless demo instead, and says so.
        engine::Log::Info("[App] No display available; playing a headless demo with the bot.");
        _options.headless = true;
        _options.bot = true;
        if (_options.levels == 0) _options.levels = 3;
        if (!_options.seconds) _options.seconds = 120;
    }
    // The music takes the longest to make: it renders away from this thread while the window, the sound
    // device, the levels and the first frames are made, and the main scene takes it over when it is built.
    GameMusic::StartRendering();
    engine::WorldOptions wo;
    wo.seed = _options.seed;
    wo.screenWidth = _options.width;
    wo.screenHeight = _options.height;
    if (windowed)
        wo.clock = std::make_unique<engine::RealClock>();
    else
        wo.clock = std::make_unique<engine::SimulatedClock>();
    _world = std::make_unique<engine::World>(std::move(wo));
    // A screenshot that cannot be taken is a request that cannot be met, like a bad argument.
    if (windowed && !OpenWindow()) return _options.screenshot.empty() ? 1 : 2;
    // Only a player at a desktop has a browser to show an address in; other runs record it.
    engine::PlatformServices::addressOpener().SetMode(windowed ? engine::AddressOpener::Mode::Launch
                                                               : engine::AddressOpener::Mode::Record);
    engine::UiQueries::InstallTapResolver(*_world);
    Frameworks::Managers::PlayerDataManager::SetPreferenceStore(_prefs);
    // Publisher reports are kept beside the preference store.
    const auto reports = std::filesystem::path(besideRecord).parent_path() / "publisher-reports.jsonl";
    auto publisher = std::make_shared<engine::PublisherReports>();
    publisher->SetReportsFile(reports.string());
    engine::PlatformServices::SetPublisher(publisher);
    // The local game-service profile keeps its scores and achievements beside the record too.
    auto service = std::make_shared<engine::LocalGameService>();
    service->SetStorePath(engine::LocalGameService::PathBeside(besideRecord));
    engine::PlatformServices::SetGameService(service);
    _audio = std::make_unique<engine::AudioSystem>(*_world);
    const auto audioMode = _window ? engine::AudioSystem::Mode::Windowed : engine::AudioSystem::Mode::Headless;
    if (auto opened = _audio->Open(audioMode, _options.recordAudio); !opened)
        engine::Log::Error("[App] " + opened.Error());

    if (_options.seconds)
        _stopAt = *_options.seconds;
    else if (_script || _window || BotPlaysLevels())
        _stopAt = -1; // windowed play lasts until the window closes, the bot until its levels are played
    else
        _stopAt = DEFAULT_HEADLESS_SECONDS;

    const std::string folder = _options.levelsDir.empty() ? LevelCatalog::DefaultFolder() : _options.levelsDir;
    auto levels = LevelCatalog::LoadFolder(folder);
    if (!levels) {
        engine::Log::Error(levels.Error());
        std::fprintf(stderr, "knifeline: no level to play in %s\n", folder.c_str());
        return 1;
    }
    for (const auto& e : levels.Value().errors) engine::Log::Error(e);
    // The loader scene comes first and loads the main scene in the background. Making the main scene's
    // content (its music among it) takes a while, so with the loader it is registered once the first
    // frame is out (see Frame): the loader waits a second before it asks for the main scene.
    if (_options.noLoader) {
        MainScene::Register(*_world, _options, std::move(levels).Value().levels);
        MainScene::Start(*_world, _options);
    } else {
        _levelsToRegister = std::move(levels).Value().levels;
        _mainToRegister = true;
        LoaderScene::Register(*_world);
        LoaderScene::Start(*_world);
    }
    return -1;
}

void App::FeedInput(double now) {
    if (!_script) return;
    _due.clear();
    _script->PopDue(now, _due);
    for (const auto& e : _due) _world->PushEvent(e);
}

bool App::OpenWindow() {
#if defined(KNIFELINE_HAVE_WEB_BACKEND)
    auto page = std::make_unique<engine::WebBackend>();
    if (auto opened = page->Open(); !opened) {
        engine::WebBackend::ShowMessage(opened.Error());
        return false;
    }
    page->Attach(*_world);
    _window = std::move(page);
    return true;
#elif defined(KNIFELINE_HAVE_GL_BACKEND)
    auto window = std::make_unique<engine::WindowBackend>();
    engine::WindowBackend::Options o;
    if (_options.sizeGiven) {
        o.width = _options.width;
        o.height = _options.height;
    }
    if (auto opened = window->Open(o); !opened) {
        std::fprintf(stderr, "knifeline: cannot open a window: %s\n", opened.Error().c_str());
        return false;
    }
    window->Attach(*_world);
    _window = std::move(window);
    return true;
#else
    return false;
#endif
}

void App::AfterFrame(double now) {
    if (!_window) return;
    if (!_options.screenshot.empty() && !_screenshotTaken && now + 1e-9 >= _options.screenshotAt) {
        _window->SaveScreenshot(_options.screenshot);
        _screenshotTaken = true;
    }
    _window->Present();
}

bool App::BotPlaysLevels() const { return _options.bot && _options.levels > 0; }

bool App::ShouldStop(double now) const {
    if (_world->quitRequested()) return true;
    if (_screenshotTaken) return true;
    if (_stopAt >= 0) return now >= _stopAt - 1e-9;
    // A screenshot still to take keeps the run going until its time.
    if (!_options.screenshot.empty() && _window) return false;
    // Scripted run without --seconds: a moment after the last event, unless the bot has levels to play.
    if (_script && _script->Finished() && !BotPlaysLevels()) {
        const auto& ev = _script->Events();
        double last = ev.empty() ? 0 : ev.back().time;
        return now >= last + SCRIPT_TAIL_SECONDS;
    }
    return false;
}

int App::Run() {
    if (int status = Start(); status >= 0) return status;
#ifdef KNIFELINE_HAVE_WEB_BACKEND
    engine::WebBackend::RunFrames([this] { return Frame(); }, [this] { Stop(); });
    return 0;
#else
    while (Frame()) {}
    return Stop();
#endif
}

int App::Start() {
    if (int status = Prepare(); status >= 0) return status;
    // A window's timeline (script times, --at, --seconds) starts at the first frame.
    _world->clock().Restart();
    return -1;
}

bool App::Frame() {
    const double now = _world->clock().Now();
    if (ShouldStop(now)) return false;
    if (int signal = QuitSignals::Caught()) {
        engine::Log::InfoFormat("[App] Quitting on signal {0}.", signal);
        return false;
    }
    // Events are due by the time the coming frame ends.
    FeedInput(now + 1.0 / 60.0 + 1e-9);
    if (_window) _window->PumpEvents(*_world);
    _world->Step();
    if (_world->killRequested()) {
        // Like the system ending the process: no quit steps, no saving.
        std::fflush(nullptr);
        std::_Exit(0);
    }
    AfterFrame(_world->clock().Now());
    GameMusic::RenderFor(MUSIC_SLICE_SECONDS);
    if (_mainToRegister) {
        _mainToRegister = false;
        MainScene::Register(*_world, _options, std::move(_levelsToRegister));
    }
    return true;
}

int App::Stop() {
    // Every way out but a kill is a quit: the game saves its record.
    _world->Quit();
    GameMusic::StopRendering();
    engine::Log::InfoFormat("[App] Stopped after {0} frames.", _world->time().frameCount);
    // Lines lost to a trace or log file that stopped taking them make the run a failure.
    return engine::Trace::WriteFailed() || engine::Log::FileWriteFailed() ? 1 : 0;
}
