/*
 * Connects the engine's platform services to the browser page. Install redirects the log first,
 * then publishes the detected device information, the haptics and the address opener through
 * PlatformServices. Haptics debug lines go to Log::Info, so they reach the console through the
 * same listener as other log lines. Query, ShowMessage and PersistFiles are thin wrappers over
 * page calls.
 */
#include "engine/backends/web/BrowserPlatform.h"
#include <emscripten/console.h>
#include <memory>
#include "engine/backends/web/BrowserHaptics.h"
#include "engine/backends/web/PageCalls.h"
#include "engine/core/Log.h"
#include "engine/platform/PlatformServices.h"

namespace engine {

namespace {

void ToConsole(const std::string& text, const std::string&, LogType type) {
    if (type == LogType::Error)
        emscripten_console_error(text.c_str());
    else
        emscripten_console_log(text.c_str());
}

// Adapts the page's status code to a Result: zero means the tab opened, and anything else becomes
// an error naming the address.
Result<void> OpenTab(const std::string& address) {
    if (knifeline_page_open_tab(address.c_str()) != 0)
        return Result<void>::Fail("the browser did not open a tab for " + address);
    return Result<void>::Ok();
}

} // namespace

int BrowserPlatform::ClockEquivalentMhz(int processors) {
    if (processors >= 6) return 2000;
    if (processors >= 4) return 1800;
    return 1600;
}

DeviceInfo BrowserPlatform::Detect() {
    DeviceInfo info;
    info.SetSystemLanguage(page::ReadText(knifeline_device_language));
    const int processors = knifeline_device_processors();
    info.SetProcessorCount(processors > 0 ? processors : 1);
    // Takes the raw count, not the corrected one: a reported 0 gives 1600, the same as a single
    // processor.
    info.SetProcessorFrequencyMhz(ClockEquivalentMhz(processors));
    const std::string platform = page::ReadText(knifeline_device_platform);
    // An empty platform text leaves plain "Browser" rather than empty brackets.
    info.SetProcessorType(platform.empty() ? "Browser" : "Browser (" + platform + ")");
    info.SetGraphicsDeviceType("WebGL2");
    info.SetGraphicsMemoryMb(knifeline_device_memory_mb());
    return info;
}

void BrowserPlatform::Install() {
    // The console shows errors as errors; standard error would show every line as one.
    Log::SetStderrEnabled(false);
    Log::AddListener(Log::Listener(&ToConsole));
    PlatformServices::SetDeviceInfo(Detect());
    auto haptics = std::make_shared<BrowserHaptics>();
    haptics->SetLogSink([](const std::string& line) { Log::Info(line); });
    PlatformServices::SetHaptics(haptics);
    AddressOpener& opener = PlatformServices::addressOpener();
    opener.SetLauncher(&OpenTab);
    opener.SetMode(AddressOpener::Mode::Launch);
}

std::string BrowserPlatform::Query() { return page::ReadText(knifeline_page_query); }

void BrowserPlatform::ShowMessage(const std::string& text) { knifeline_page_show_message(text.c_str()); }

void BrowserPlatform::PersistFiles() { knifeline_files_persist(); }

} // namespace engine
