#pragma once
#include <string>
#include "engine/platform/DeviceInfo.h"

namespace engine {

// The platform services of the browser, behind the engine's interfaces:
// device information from the browser, haptics through vibration, addresses
// opened in a new tab, the log on the page's console (errors as errors), and
// the data folder kept in IndexedDB by the page. Main thread only.
class BrowserPlatform {
public:
    // Where the record's neighbours (publisher reports, the game-service
    // profile) live; the page keeps this folder in IndexedDB.
    static constexpr const char* DATA_FOLDER = "/home/web_user/.local/share/knifeline";

    // Installs every service into PlatformServices and sends the log to the console.
    static void Install();
    // What the browser tells of itself: language, processors, platform, memory.
    // Browsers do not give the processor clock; the quality choice reads the
    // clock, so an equivalent is taken from the processor count
    // (ClockEquivalentMhz).
    static DeviceInfo Detect();
    // 2000 MHz for 6 or more processors, 1800 for 4 or 5, 1600 below.
    static int ClockEquivalentMhz(int processors);
    // The page address's query ("?bot&levels=3"), or "".
    static std::string Query();
    // Replaces the page with a readable message.
    static void ShowMessage(const std::string& text);
    // Starts writing the data folder to IndexedDB (it finishes on its own).
    static void PersistFiles();
};

} // namespace engine
