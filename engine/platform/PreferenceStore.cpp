#include "engine/platform/PreferenceStore.h"

#include <cstdlib>
#include <exception>

#include <nlohmann/json.hpp>

#include "engine/platform/JsonReader.h"
#include "engine/platform/TextFile.h"

namespace engine {

namespace {

using nlohmann::json;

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

std::string PreferenceStore::DefaultPath(const EnvironmentLookup& getEnvironment) {
    const char* dataHome = getEnvironment("XDG_DATA_HOME");
    // A relative XDG_DATA_HOME is invalid and is ignored, as the base-directory rules ask.
    if (dataHome && dataHome[0] == '/') return std::string(dataHome) + "/knifeline/prefs.json";
    const char* home = getEnvironment("HOME");
    if (home && home[0] != '\0') return std::string(home) + "/.local/share/knifeline/prefs.json";
    return "prefs.json";
}

Result<PreferenceStore::Values> PreferenceStore::ReadValues(const std::string& path) {
    Result<std::string> text = TextFile::Read(path, MAX_FILE_BYTES);
    if (!text) return Result<Values>::Fail(text.Error());
    return ParseValues(path, text.Value());
}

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

Result<void> PreferenceStore::Load() {
    _warning.clear();
    _values.clear();
    try {
        const std::string backup = BackupPath();
        TextFile::RemoveStaleTemporaries(_path, STALE_TEMPORARY_SECONDS);
        TextFile::RemoveStaleTemporaries(backup, STALE_TEMPORARY_SECONDS);
        const bool mainExists = TextFile::Exists(_path);
        if (!mainExists && !TextFile::Exists(backup)) return Result<void>::Ok();

        std::string mainError = "'" + _path + "' is missing";
        if (mainExists) {
            Result<Values> values = ReadValues(_path);
            if (values) {
                _values = std::move(values.Value());
                return Result<void>::Ok();
            }
            mainError = values.Error();
        }
        Result<Values> fromBackup = ReadValues(backup);
        if (fromBackup) {
            _values = std::move(fromBackup.Value());
            _warning = "preferences restored from the backup: " + mainError;
            return Result<void>::Ok();
        }
        return Result<void>::Fail("preferences lost, starting empty: " + mainError + "; backup: " + fromBackup.Error());
    } catch (const std::exception& e) {
        _values.clear();
        return Result<void>::Fail(std::string("preferences could not be loaded: ") + e.what());
    } catch (...) {
        _values.clear();
        return Result<void>::Fail("preferences could not be loaded");
    }
}

Result<void> PreferenceStore::Save() {
    _warning.clear();
    try {
        std::string text = Serialise(_values);
        if (text.size() > MAX_FILE_BYTES)
            return Result<void>::Fail("preferences too large to save: " + std::to_string(text.size()) +
                                      " bytes, limit " + std::to_string(MAX_FILE_BYTES));
        Result<void> folder = TextFile::CreateFolders(TextFile::FolderOf(_path));
        if (!folder) return folder;

        // Only a main file that still loads becomes the backup: a damaged one must not replace a good backup.
        if (TextFile::Exists(_path)) {
            Result<std::string> previous = TextFile::Read(_path, MAX_FILE_BYTES);
            if (previous && ParseValues(_path, previous.Value())) {
                Result<void> kept = TextFile::WriteAtomic(BackupPath(), previous.Value());
                // The main file is still replaced atomically, so saving goes on; the older backup stays.
                if (!kept) _warning = "backup not refreshed: " + kept.Error();
            }
        }
        return TextFile::WriteAtomic(_path, text);
    } catch (const std::exception& e) {
        return Result<void>::Fail(std::string("preferences could not be saved: ") + e.what());
    } catch (...) {
        return Result<void>::Fail("preferences could not be saved");
    }
}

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

void PreferenceStore::DeleteAll() { _values.clear(); }

} // namespace engine
