/*
 * Appends each sound request to a list in call order, which tests read directly or tally by exact
 * name.
 */
#pragma once
#include <string>
#include <vector>
#include "framework/managers/SoundManager.h"

// A sound manager that only records what it was asked to play.
class RecordingSounds : public Frameworks::Managers::Sounds::SoundManager {
public:
    struct Play {
        std::string name;
        float volume, pitch;
        bool preventDuplicate;
    };
    std::vector<Play> plays;

    using SoundManager::PlaySound;
    // Left empty so that the base class's version does not run.
    void OnFirstFrame() override {}
    void PlaySound(const std::string& soundName, float volume, float pitch, bool preventDuplicate) override {
        // Repeats are kept even with preventDuplicate set: two such calls for one name make Count
        // return 2.
        plays.push_back({soundName, volume, pitch, preventDuplicate});
    }
    int Count(const std::string& soundName) const {
        int n = 0;
        for (const auto& p : plays) n += p.name == soundName;
        return n;
    }
};
