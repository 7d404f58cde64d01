/*
 * Keeps string preferences in a map and stores them as one flat JSON object, with a backup file
 * beside the main one. Load takes the main file, falls back to the backup, and lists the files it
 * could not accept; Save sets those aside before it writes, copies a still readable main file to
 * the backup, then replaces the main file. Setters and deletions change memory only, until Save is
 * called. Failures come back as Results, and problems that did not stop the work are gathered in
 * _warning, which both Load and Save clear at the start.
 */
#include "engine/platform/PreferenceStore.h"

#include <algorithm>
#include <cstdlib>
#include <exception>

#include <sys/stat.h>

#include <nlohmann/json.hpp>

#include "engine/platform/JsonReader.h"
#include "engine/platform/TextFile.h"

namespace engine {

namespace {

using nlohmann::json;

// Gives the same text for the same values, as the keys come out in sorted order. Invalid UTF-8 is
// written as replacement characters instead of throwing, so such a value reads back changed.
std::string Serialise(const std::map<std::string, std::string, std::less<>>& values) {
    json object = json::object();
    for (const auto& [key, value] : values) object[key] = value;
    return object.dump(2, ' ', false, json::error_handler_t::replace) + "\n";
}

} // namespace

PreferenceStore::PreferenceStore(std::string path) : _path(std::move(path)) {}

std::string PreferenceStore::DefaultPath() {
    return DefaultPath([](const char* name) { return std::getenv(name); });
}

// Takes the first usable base: XDG_DATA_HOME if absolute, then HOME if not empty, then the working
// directory. With XDG_DATA_HOME "data" and HOME "/home/u" the path is under /home/u/.local/share.
// The lookup is a parameter, so the choice can be made without touching the real environment.
std::string PreferenceStore::DefaultPath(const EnvironmentLookup& getEnvironment) {
    const char* dataHome = getEnvironment("XDG_DATA_HOME");
    // A relative XDG_DATA_HOME is invalid and is ignored, as the base-directory rules ask.
    if (dataHome && dataHome[0] == '/') return std::string(dataHome) + "/knifeline/prefs.json";
    const char* home = getEnvironment("HOME");
    if (home && home[0] != '\0') return std::string(home) + "/.local/share/knifeline/prefs.json";
    return "prefs.json";
}

Result<PreferenceStore::Values> PreferenceStore::ReadValues(const std::string& path) {
    Result<std::string> text = TextFile::Read(path, MAX_FILE_BYTES, TextFile::Source::RegularFile);
    if (!text) return Result<Values>::Fail(text.Error());
    return ParseValues(path, text.Value());
}

// All or nothing: a single value that is not a string, such as {"volume": 3}, refuses the whole
// text. "{}" is valid and gives no values, whereas blank text is an error, so a file cut to
// nothing is not taken for empty preferences.
Result<PreferenceStore::Values> PreferenceStore::ParseValues(const std::string& path, std::string_view text) {
    if (text.find_first_not_of(" \t\r\n") == std::string_view::npos)
        return Result<Values>::Fail("'" + path + "' is empty");
    Result<json> parsed = JsonReader::Parse(text, {MAX_FILE_BYTES, JsonReader::DEFAULT_MAX_DEPTH});
    if (!parsed) return Result<Values>::Fail("'" + path + "': " + parsed.Error());
    const json& object = parsed.Value();
    if (!object.is_object())
        return Result<Values>::Fail("'" + path + "': expected an object, got " + JsonReader::TypeName(object));
    Values values;
    for (auto it = object.begin(); it != object.end(); ++it) {
        if (!it->is_string())
            return Result<Values>::Fail("'" + path + "': value of '" + JsonReader::Printable(it.key()) + "' is " +
                                        JsonReader::TypeName(*it) + ", not a string");
        values.emplace(it.key(), it->get<std::string>());
    }
    return Result<Values>::Ok(std::move(values));
}

// Success with a warning means the values came from the backup; failure leaves the store empty but
// usable. For example, with a damaged main file and a good backup, the values and _loadedFrom come
// from the backup, and the main file waits in _refused for the next Save.
Result<void> PreferenceStore::Load() {
    _warning.clear();
    _values.clear();
    _loadedFrom.clear();
    _refused.clear();
    try {
        const std::string backup = BackupPath();
        TextFile::RemoveStaleTemporaries(_path);
        TextFile::RemoveStaleTemporaries(backup);
        const bool mainExists = TextFile::Exists(_path);
        const bool backupExists = TextFile::Exists(backup);
        // Neither file existing is the normal first run, so it is neither an error nor a warning.
        if (!mainExists && !backupExists) return Result<void>::Ok();

        std::string mainError = "'" + _path + "' is missing";
        if (mainExists) {
            Result<Values> values = ReadValues(_path);
            if (values) {
                _values = std::move(values.Value());
                _loadedFrom = _path;
                return Result<void>::Ok();
            }
            mainError = values.Error();
            Refuse(_path);
        }
        // Tried even when the backup does not exist, as its read error completes the failure
        // message below. Only a backup that exists is then refused.
        Result<Values> fromBackup = ReadValues(backup);
        if (fromBackup) {
            _values = std::move(fromBackup.Value());
            _loadedFrom = backup;
            _warning = "preferences restored from the backup: " + mainError;
            return Result<void>::Ok();
        }
        if (backupExists) Refuse(backup);
        return Result<void>::Fail("preferences lost, starting empty: " + mainError + "; backup: " + fromBackup.Error());
    } catch (const std::exception& e) {
        _values.clear();
        return Result<void>::Fail(std::string("preferences could not be loaded: ") + e.what());
    } catch (...) {
        _values.clear();
        return Result<void>::Fail("preferences could not be loaded");
    }
}

// Marks the file the current values came from to be set aside by the next Save, although it
// parsed. It does nothing when Load found no usable file.
void PreferenceStore::KeepLoadedAside() {
    if (!_loadedFrom.empty()) Refuse(_loadedFrom);
}

// Only notes the path; the file itself is not touched until KeepRefusedFiles runs. A path already
// waiting is not added again.
void PreferenceStore::Refuse(const std::string& file) {
    if (std::find(_refused.begin(), _refused.end(), file) == _refused.end()) _refused.push_back(file);
}

void PreferenceStore::Warn(const std::string& what) { _warning += (_warning.empty() ? "" : "; ") + what; }

// Works from the front and removes a path only once it is dealt with, so after a failure that path
// and those behind it remain for the next Save. A file that has vanished is simply dropped from
// the list.
Result<void> PreferenceStore::KeepRefusedFiles() {
    while (!_refused.empty()) {
        const std::string& file = _refused.front();
        struct stat info {};
        // A folder in the file's place is never moved; replacing it fails as it always did.
        const bool keepable = ::lstat(file.c_str(), &info) == 0 && !S_ISDIR(info.st_mode);
        if (keepable) {
            Result<std::string> kept = TextFile::KeepAside(file);
            if (!kept) return Result<void>::Fail("the refused file is not replaced: " + kept.Error());
            Warn("the refused file '" + file + "' is kept as '" + kept.Value() + "'");
        }
        // Must be the last use of file, which refers to the element being erased.
        _refused.erase(_refused.begin());
    }
    return Result<void>::Ok();
}

// The order protects what is on disk: the size check comes before any change, refused files are
// set aside before anything can replace them, and the backup is written before the main file. A
// failure at any earlier step returns with the main file not yet overwritten by the new text.
Result<void> PreferenceStore::Save() {
    _warning.clear();
    try {
        std::string text = Serialise(_values);
        // Load reads with the same limit, so a larger file would be refused at the next start.
        if (text.size() > MAX_FILE_BYTES)
            return Result<void>::Fail("preferences too large to save: " + std::to_string(text.size()) +
                                      " bytes, limit " + std::to_string(MAX_FILE_BYTES));
        Result<void> folder = TextFile::CreateFolders(TextFile::FolderOf(_path), TextFile::Access::Private);
        if (!folder) return folder;
        TextFile::RemoveStaleTemporaries(_path);
        TextFile::RemoveStaleTemporaries(BackupPath());
        if (Result<void> kept = KeepRefusedFiles(); !kept) return kept;

        // Only a main file that still loads becomes the backup: a damaged one must not replace a good backup.
        if (TextFile::Exists(_path)) {
            // The bytes that were checked are the bytes written to the backup; reading the file a
            // second time could pick up something else.
            Result<std::string> previous = TextFile::Read(_path, MAX_FILE_BYTES, TextFile::Source::RegularFile);
            if (previous && ParseValues(_path, previous.Value())) {
                Result<void> kept = TextFile::WriteAtomic(BackupPath(), previous.Value(), TextFile::Access::Private);
                // The main file is still replaced atomically, so saving goes on; the older backup stays.
                if (!kept) Warn("backup not refreshed: " + kept.Error());
            }
        }
        return TextFile::WriteAtomic(_path, text, TextFile::Access::Private);
    } catch (const std::exception& e) {
        return Result<void>::Fail(std::string("preferences could not be saved: ") + e.what());
    } catch (...) {
        return Result<void>::Fail("preferences could not be saved");
    }
}

std::string PreferenceStore::StoredText() const { return Serialise(_values); }

// Parses into a separate map first, so a failure leaves the current values as they were. Nothing
// is written, and source serves only to name the text in error messages.
Result<void> PreferenceStore::ReplaceWithStoredText(const std::string& source, std::string_view text) {
    try {
        Result<Values> values = ParseValues(source, text);
        if (!values) return Result<void>::Fail(values.Error());
        _values = std::move(values.Value());
        return Result<void>::Ok();
    } catch (const std::exception& e) {
        return Result<void>::Fail(std::string("preferences could not be read: ") + e.what());
    }
}

// Returns a copy, so the result stays valid after later changes. The fallback is not stored.
std::string PreferenceStore::GetString(std::string_view key, std::string_view fallback) const {
    auto it = _values.find(key);
    return it == _values.end() ? std::string(fallback) : it->second;
}

void PreferenceStore::SetString(std::string_view key, std::string_view value) {
    auto it = _values.find(key);
    if (it == _values.end())
        _values.emplace(std::string(key), std::string(value));
    else
        it->second.assign(value);
}

bool PreferenceStore::HasKey(std::string_view key) const { return _values.find(key) != _values.end(); }

void PreferenceStore::DeleteKey(std::string_view key) {
    auto it = _values.find(key);
    if (it != _values.end()) _values.erase(it);
}

// The files stay as they are until Save, which then writes an empty object and, if the old main
// file still loads, leaves its values in the backup.
void PreferenceStore::DeleteAll() { _values.clear(); }

} // namespace engine
