#pragma once
#include <cstddef>
#include <functional>
#include <map>
#include <string>
#include <string_view>

#include "engine/core/Result.h"
#include "engine/platform/TextFile.h"

namespace engine {

// String values by string key, kept in memory and persisted as one JSON object of strings at a fixed path.
// Save never leaves a half-written file: it replaces the file atomically and keeps the previous good file
// as PATH + ".bak", which Load falls back to when the main file is damaged. Nothing here throws.
class PreferenceStore {
public:
    // Largest file Save writes and Load accepts; a store that would not load back is not saved.
    static constexpr std::size_t MAX_FILE_BYTES = 1024 * 1024;
    // Load removes the temporary files a killed save left beside the main file and the backup once their
    // process is gone and they are this old.
    static constexpr long STALE_TEMPORARY_SECONDS = TextFile::STALE_TEMPORARY_SECONDS;

    using EnvironmentLookup = std::function<const char*(const char*)>;

    explicit PreferenceStore(std::string path);

    // $XDG_DATA_HOME/knifeline/prefs.json, else ~/.local/share/knifeline/prefs.json, else "prefs.json".
    static std::string DefaultPath();
    static std::string DefaultPath(const EnvironmentLookup& getEnvironment);

    const std::string& Path() const { return _path; }
    std::string BackupPath() const { return _path + ".bak"; }

    // Replaces the values with the stored ones, and clears out stale temporary files of earlier saves.
    // A first start (no file, no backup) is Ok and empty.
    // A damaged main file falls back to the backup (Ok, with Warning() saying so); when both are unusable
    // the store starts empty and the failure names both reasons.
    Result<void> Load();
    // Writes all values; on failure the file on disk and the values in memory are left as they were.
    // Keys and values are UTF-8; bytes that are not are written as U+FFFD.
    Result<void> Save();

    std::string GetString(std::string_view key, std::string_view fallback = {}) const;
    void SetString(std::string_view key, std::string_view value);
    bool HasKey(std::string_view key) const;
    void DeleteKey(std::string_view key);
    void DeleteAll();
    std::size_t Count() const { return _values.size(); }

    // What went wrong without failing the last Load or Save (backup used, backup not refreshed); empty if nothing.
    const std::string& Warning() const { return _warning; }

private:
    using Values = std::map<std::string, std::string, std::less<>>;
    static Result<Values> ReadValues(const std::string& path);
    static Result<Values> ParseValues(const std::string& path, std::string_view text);

    std::string _path;
    Values _values;
    std::string _warning;
};

} // namespace engine
