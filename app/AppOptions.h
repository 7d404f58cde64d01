#pragma once
#include <cstdint>
#include <optional>
#include <string>

// Settings of one run, from the command line.
struct AppOptions {
    bool headless = false;
    bool bot = false;
    int levels = 0; // bot: levels to play (0: no limit)
    std::uint64_t seed = 1;
    std::string script; // timed input file
    std::string prefs; // preference store path ("" = user data directory)
    std::string logFile;
    std::string trace;
    std::string recordAudio;
    std::string levelsDir;
    bool noLoader = false;
    std::string screenshot;
    double screenshotAt = 0;
    std::optional<double> seconds; // stop after this much real time
    int width = 1080;
    int height = 2340;
    bool sizeGiven = false;
};
