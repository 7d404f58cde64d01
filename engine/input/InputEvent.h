#pragma once
#include <string>

namespace engine {

// One timed input happening from a script, the bot or the window.
struct InputEvent {
    enum class Type { Down, Move, Up, FocusOut, FocusIn, Back, Quit, Kill, Tap };
    double time = 0; // seconds since the run start, real time
    Type type = Type::Move;
    float x = 0, y = 0; // pixels, origin bottom-left, y up
    std::string target; // Tap: object name
};

} // namespace engine
