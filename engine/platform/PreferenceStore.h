#pragma once
#include <cstddef>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Result.h"

namespace engine {

// String values by string key, kept in memory and persisted as one JSON object of strings at a fixed path.
// Save never leaves a half-written file: it replaces the file atomically and keeps the previous good file
// as PATH + ".bak", which Load falls back to when the main file is damaged. A stored file that Load (or
// the reader of its values) refused is never lost to a save: the first save keeps it aside first. The
// files and the folders Save makes are the user's only (0600, 0700). Nothing here throws.
// A platform without files derives its own store and overrides Load, Save and KeepLoadedAside (the
// browser's storage).
class PreferenceStore {
public:
    // Largest file Save writes and Load accepts; a store that would not load back is not saved.
    static constexpr std::size_t MAX_FILE_BYTES = 1024 * 1024;

    using EnvironmentLookup = std::function<const char*(const char*)>;

    explicit PreferenceStore(std::string path);
    virtual ~PreferenceStore() = default;

    // $XDG_DATA_HOME/knifeline/prefs.json, else ~/.local/share/knifeline/prefs.json, else "prefs.json".
    static std::string DefaultPath();
    static std::string DefaultPath(const EnvironmentLookup& getEnvironment);

    const std::string& Path() const { return _path; }
    std::string BackupPath() const { return _path + ".bak"; }

    // Replaces the values with the stored ones, and clears out stale temporary files of earlier saves.
    // A first start (no file, no backup) is Ok and empty.
    // A damaged main file falls back to the backup (Ok, with Warning() saying so); when both are unusable
    // the store starts empty and the failure names both reasons. Only regular files are read.
    virtual Result<void> Load();
    // Writes all values; on failure the file on disk and the values in memory are left as they were.
    // Keys and values are UTF-8; bytes that are not are written as U+FFFD. Before it replaces a file that
    // was refused, it keeps that file as PATH + ".rejected-<n>" and says so in Warning(); a file that
    // cannot be kept is not replaced. It removes the temporary files of saves whose process is gone.
    virtual Result<void> Save();
    // The values last loaded were refused by their reader: what they were loaded from is kept aside
    // by the next Save, as a file Load refused is.
    virtual void KeepLoadedAside();

    std::string GetString(std::string_view key, std::string_view fallback = {}) const;
    void SetString(std::string_view key, std::string_view value);
    bool HasKey(std::string_view key) const;
    void DeleteKey(std::string_view key);
    void DeleteAll();
    std::size_t Count() const { return _values.size(); }

    // What the last Load or Save did besides its work, or what went wrong without failing it (backup
    // used, backup not refreshed, a refused file kept aside); empty if nothing.
    const std::string& Warning() const { return _warning; }

protected:
    // All values as the stored text (one JSON object of strings), as Save writes it.
    std::string StoredText() const;
    // Replaces the values with those of stored text; `source` names it in the failure. On failure the
    // values are left as they were.
    Result<void> ReplaceWithStoredText(const std::string& source, std::string_view text);
    void ClearValues() { _values.clear(); }
    void SetWarning(std::string warning) { _warning = std::move(warning); }

private:
    using Values = std::map<std::string, std::string, std::less<>>;
    static Result<Values> ReadValues(const std::string& path);
    static Result<Values> ParseValues(const std::string& path, std::string_view text);
    void Refuse(const std::string& file);
    Result<void> KeepRefusedFiles();
    void Warn(const std::string& what);

    std::string _path;
    Values _values;
    std::string _warning;
    // The file the values came from, and the stored files the next save keeps aside before replacing.
    std::string _loadedFrom;
    std::vector<std::string> _refused;
};

} // namespace engine
