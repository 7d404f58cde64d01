/*
 * Collects the level files of a folder, parses each through LevelFile and gathers good levels and
 * error messages side by side. One bad file does not stop the rest, but the load as a whole fails
 * when no level survives. The error-code forms of the filesystem calls turn folder trouble into a
 * failed Result.
 */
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
    // Every name first: the files played are the first ones in name order, whatever order the folder lists.
    std::vector<fs::path> files;
    // The extension must match exactly, so "a.JSON" is passed over. A failed increment sets ec and
    // ends the loop, and the check below then reports it.
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec))
        if (it->path().extension() == ".json") files.push_back(it->path());
    if (ec)
        return engine::Result<Loaded>::Fail("[LevelCatalog] Cannot read the level folder " + folder + ": " +
                                            ec.message());
    // Names compare as text, so "level10.json" comes before "level2.json"; zero-padded numbers
    // keep the order intended.
    std::sort(files.begin(), files.end(),
              [](const fs::path& a, const fs::path& b) { return a.filename() < b.filename(); });
    const std::size_t found = files.size();
    // The cap applies before files are opened, so refused files still use up places. `found` keeps
    // the full count for the message.
    if (found > MAX_FILES) files.resize(MAX_FILES);

    Loaded loaded;
    for (const auto& f : files) {
        // Only regular files are opened: a FIFO would block, a folder or a broken link cannot be read.
        std::error_code typeError;
        if (!fs::is_regular_file(f, typeError)) {
            const std::string why = typeError ? typeError.message() : "not a regular file";
            loaded.errors.push_back("[LevelCatalog] Level refused: " + f.filename().string() + ": (file): " + why);
            continue;
        }
        auto level = LevelFile::Load(f.string());
        if (level)
            loaded.levels.push_back(std::move(level).Value());
        else
            loaded.errors.push_back("[LevelCatalog] Level refused: " + level.Error());
    }
    if (found > MAX_FILES)
        loaded.errors.push_back("[LevelCatalog] Only the first " + std::to_string(MAX_FILES) + " of " +
                                std::to_string(found) + " level files are read");
    // A successful result therefore holds at least one level. The collected errors go into the
    // message because `loaded` is dropped.
    if (loaded.levels.empty()) {
        std::string why = found == 0 ? "no *.json file" : "no readable level";
        std::string message = "[LevelCatalog] The level folder " + folder + " has " + why;
        for (const auto& e : loaded.errors) message += "\n" + e;
        return engine::Result<Loaded>::Fail(message);
    }
    return engine::Result<Loaded>::Ok(std::move(loaded));
}

// The working directory's folder wins over the source tree's. The fallback path is not checked
// here; LoadFolder reports it if missing.
std::string LevelCatalog::DefaultFolder() {
    if (fs::is_directory("assets/levels")) return "assets/levels";
    return std::string(KNIFELINE_SOURCE_DIR) + "/assets/levels";
}
