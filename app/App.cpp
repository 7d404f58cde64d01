#include "app/App.h"
#include <cstdio>
#include <cstdlib>
#include "app/LevelCatalog.h"
#include "app/LoaderScene.h"
#include "app/MainScene.h"
#include <filesystem>
#include "engine/audio/AudioSystem.h"
#include "engine/platform/PlatformServices.h"
#include "engine/platform/PublisherReports.h"
#include "engine/ui/UiQueries.h"
#include "framework/managers/PlayerDataManager.h"
#include "engine/core/Log.h"
#include "engine/core/SimulatedClock.h"
#include "engine/core/Trace.h"
#include "engine/core/World.h"
#include "engine/platform/PreferenceStore.h"

namespace {
// How long a headless run lasts when nothing else ends it.
constexpr double DEFAULT_HEADLESS_SECONDS = 10.0;
// Grace after the last scripted event, so its effects are seen.
constexpr double SCRIPT_TAIL_SECONDS = 1.0;
} // namespace

App::App(AppOptions options) : _options(std::move(options)) {}

App::~App() {
    // The audio system goes first: it must not outlive the world it mixes for.
    _audio.reset();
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
    _prefs = std::make_shared<engine::PreferenceStore>(_options.prefs.empty() ? engine::PreferenceStore::DefaultPath() : _options.prefs);
    if (auto loaded = _prefs->Load(); !loaded) engine::Log::Error("[App] " + loaded.Error());

    if (!_options.headless) {
        // No window can be opened: the bot plays a short headless demo instead, and says so.
        engine::Log::Info("[App] No display available; playing a headless demo with the bot.");
        _options.headless = true;
        _options.bot = true;
        if (_options.levels == 0) _options.levels = 3;
        if (!_options.seconds) _options.seconds = 120;
    }
    engine::WorldOptions wo;
    wo.seed = _options.seed;
    wo.screenWidth = _options.width;
    wo.screenHeight = _options.height;
    wo.clock = std::make_unique<engine::SimulatedClock>();
    _world = std::make_unique<engine::World>(std::move(wo));
    engine::UiQueries::InstallTapResolver(*_world);
    Frameworks::Managers::PlayerDataManager::SetPreferenceStore(_prefs);
    // Publisher reports are kept beside the preference store.
    const auto reports = std::filesystem::path(_prefs->Path()).parent_path() / "publisher-reports.jsonl";
    auto publisher = std::make_shared<engine::PublisherReports>();
    publisher->SetReportsFile(reports.string());
    engine::PlatformServices::SetPublisher(publisher);
    _audio = std::make_unique<engine::AudioSystem>(*_world);
    if (auto opened = _audio->Open(engine::AudioSystem::Mode::Headless, _options.recordAudio); !opened)
        engine::Log::Error("[App] " + opened.Error());

    if (_options.seconds)
        _stopAt = *_options.seconds;
    else if (_script)
        _stopAt = -1;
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
    MainScene::Register(*_world, _options, std::move(levels).Value().levels);
    // The loader scene comes first and loads the main scene in the background.
    if (_options.noLoader) {
        MainScene::Start(*_world, _options);
    } else {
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

bool App::ShouldStop(double now) const {
    if (_world->quitRequested()) return true;
    if (_stopAt >= 0) return now >= _stopAt - 1e-9;
    // Scripted run without --seconds: a moment after the last event.
    if (_script && _script->Finished()) {
        const auto& ev = _script->Events();
        double last = ev.empty() ? 0 : ev.back().time;
        return now >= last + SCRIPT_TAIL_SECONDS;
    }
    return false;
}

int App::Run() {
    if (int status = Prepare(); status >= 0) return status;
    for (;;) {
        const double now = _world->clock().Now();
        if (ShouldStop(now)) break;
        // Events are due by the time the coming frame ends.
        FeedInput(now + 1.0 / 60.0 + 1e-9);
        _world->Step();
        if (_world->killRequested()) {
            // Like the system ending the process: no quit steps, no saving.
            std::fflush(nullptr);
            std::_Exit(0);
        }
    }
    engine::Log::InfoFormat("[App] Stopped after {0} frames.", _world->time().frameCount);
    return 0;
}
