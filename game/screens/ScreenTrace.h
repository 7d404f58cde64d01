#pragma once
#include <string_view>

// Writes the trace's `screen` records for the game's screens.
class ScreenTrace {
public:
    ScreenTrace() = delete;
    static void Shown(std::string_view screen);
    static void Hidden(std::string_view screen);
};
