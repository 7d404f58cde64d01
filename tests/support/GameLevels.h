#pragma once
#include <numeric>
#include <string>
#include <vector>
#include "app/LevelCatalog.h"
#include "app/LevelData.h"

// The levels of the source tree's assets/levels, read once; empty when they
// cannot be read (the tests that use them then fail on the count).
inline const std::vector<LevelData>& GameLevels() {
    static const std::vector<LevelData> levels = [] {
        auto loaded = LevelCatalog::LoadFolder(std::string(KNIFELINE_SOURCE_DIR) + "/assets/levels");
        return loaded ? loaded.Value().levels : std::vector<LevelData>{};
    }();
    return levels;
}

// The numbers (from 1) of the shipped levels from `first` on, for parameterised tests.
inline std::vector<int> GameLevelNumbers(int first = 1) {
    const int count = static_cast<int>(GameLevels().size());
    std::vector<int> out(static_cast<std::size_t>(std::max(0, count - first + 1)));
    std::iota(out.begin(), out.end(), first);
    return out;
}
