#include "app/LevelCatalog.h"
#include <algorithm>
#include <filesystem>
#include <system_error>
#include "app/LevelFile.h"

namespace fs = std::filesystem;

engine::Result<LevelCatalog::Loaded> LevelCatalog::LoadFolder(const std::string& folder) {
    std::error_code ec;
    if (!fs::is_directory(folder, ec))
        return engine::Result<Loaded>::Fail("[LevelCatalog] No level folder at " + folder);
    std::vector<fs::path> files;
    std::vector<std::string> refused;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        const fs::path& p = it->path();
        if (p.extension() != ".json") continue;
        // Only regular files are opened: a FIFO would block, a folder or a
        // broken link cannot be read.
        std::error_code typeError;
        const bool regular = fs::is_regular_file(p, typeError);
        if (!regular) {
            const std::string why = typeError ? typeError.message() : "not a regular file";
            refused.push_back("[LevelCatalog] Level refused: " + p.filename().string() + ": (file): " + why);
            continue;
        }
        files.push_back(p);
        if (files.size() > MAX_FILES) break;
    }
    if (ec)
        return engine::Result<Loaded>::Fail("[LevelCatalog] Cannot read the level folder " + folder + ": " +
                                            ec.message());
    std::sort(files.begin(), files.end(),
              [](const fs::path& a, const fs::path& b) { return a.filename() < b.filename(); });
    Loaded loaded;
    std::sort(refused.begin(), refused.end());
    loaded.errors = refused;
    for (const auto& f : files) {
        auto level = LevelFile::Load(f.string());
        if (level)
            loaded.levels.push_back(std::move(level).Value());
        else
            loaded.errors.push_back("[LevelCatalog] Level refused: " + level.Error());
    }
    if (files.size() > MAX_FILES) loaded.errors.push_back("[LevelCatalog] Only the first 1000 level files are read");
    if (loaded.levels.empty()) {
        std::string why = files.empty() && refused.empty() ? "no *.json file" : "no readable level";
        std::string message = "[LevelCatalog] The level folder " + folder + " has " + why;
        for (const auto& e : loaded.errors) message += "\n" + e;
        return engine::Result<Loaded>::Fail(message);
    }
    return engine::Result<Loaded>::Ok(std::move(loaded));
}

std::string LevelCatalog::DefaultFolder() {
    if (fs::is_directory("assets/levels")) return "assets/levels";
    return std::string(KNIFELINE_SOURCE_DIR) + "/assets/levels";
}
