#pragma once
#include <string>
#include <vector>
#include "app/LevelData.h"
#include "engine/core/Result.h"

// The levels of a run: every *.json file of a folder, in file-name order.
// Bad files are skipped with one error each; a folder without a single good
// level is an error.
class LevelCatalog {
public:
    static constexpr std::size_t MAX_FILES = 1000;

    struct Loaded {
        std::vector<LevelData> levels;
        std::vector<std::string> errors; // one per refused file
    };
    static engine::Result<Loaded> LoadFolder(const std::string& folder);
    // assets/levels beside the executable's source tree, or the working directory's.
    static std::string DefaultFolder();
};
