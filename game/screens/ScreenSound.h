#pragma once
#include <string>

// Plays a named sound for a screen through the scene's sound manager, with
// duplicates prevented. Nothing plays without a sound manager; a name the
// manager does not hold is logged at error level and the screen goes on.
class ScreenSound {
public:
    ScreenSound() = delete;
    static void Play(const std::string& soundName, float volume = 1, float pitch = 1);
};
