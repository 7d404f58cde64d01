/*
 * Keeps one signed-in player's best scores and achievement progress in memory and mirrors them to
 * an optional JSON store. Authenticate must succeed first: it sets _signedIn and loads the
 * player's entry, and until then reports fail and the queries return nothing. A report merges the
 * new value into _records, saves the store, writes a trace record, then calls the completion with
 * the outcome. _stored holds the whole document as read at sign-in, so a save can put the other
 * players' entries back beside the current one. An unreadable store does not stop the sign-in, but
 * is set aside before the first write.
 */
#include "engine/platform/LocalGameService.h"
#include <algorithm>
#include <cmath>
#include <sys/stat.h>
#include "engine/core/Log.h"
#include "engine/core/Trace.h"
#include "engine/platform/JsonReader.h"
#include "engine/platform/TextFile.h"

namespace engine {

namespace {

using nlohmann::json;

void Answer(const IGameService::Completion& done, bool success) {
    if (done) done(success);
}

} // namespace

LocalGameService::LocalGameService() : LocalGameService(Profile{DEFAULT_PLAYER_ID, DEFAULT_USER_NAME}) {}

LocalGameService::LocalGameService(std::optional<Profile> profile, std::string storePath)
    : _profile(std::move(profile)), _storePath(std::move(storePath)) {}

// Records are dropped with the old profile, so they cannot be saved under the new player's id. The
// new player's entry is read by the next Authenticate.
void LocalGameService::SetProfile(std::optional<Profile> profile) {
    _profile = std::move(profile);
    _signedIn = false;
    _records = {};
}

void LocalGameService::SetStorePath(std::string path) { _storePath = std::move(path); }

std::string LocalGameService::PathBeside(const std::string& prefsPath) {
    return TextFile::FolderOf(prefsPath) + "/" + STORE_FILE_NAME;
}

// Accepts 1 to MAX_ID_LENGTH characters of visible ASCII: "level_1" passes, "level 1" fails on the
// space. Bytes from 0x80 up fail whether char is signed (negative, below the lower bound) or
// unsigned (above the upper one).
bool LocalGameService::ValidId(const std::string& id) {
    return !id.empty() && id.size() <= MAX_ID_LENGTH &&
        std::all_of(id.begin(), id.end(), [](char c) { return c > 0x20 && c < 0x7F; });
}

// _signedIn is true only while _profile holds a value, so the dereference needs no check of its
// own.
std::string LocalGameService::PlayerId() const { return _signedIn ? _profile->playerId : std::string(); }

std::string LocalGameService::UserName() const { return _signedIn ? _profile->userName : std::string(); }

void LocalGameService::Authenticate(Completion done) {
    // A profile with an empty player id counts as no profile. This must come before Load, which
    // dereferences _profile.
    _signedIn = _profile.has_value() && !_profile->playerId.empty();
    if (_signedIn) Load();
    Trace::Write("social", {{"op", "signIn"}, {"success", _signedIn}, {"player", _signedIn ? _profile->playerId : ""}});
    Answer(done, _signedIn);
}

// Starts from empty state each time, so signing in again replaces the records in memory by what
// the store holds, or by nothing when there is no store path. Each early return leaves a usable,
// possibly empty, set of records.
void LocalGameService::Load() {
    _records = {};
    _stored = json::object();
    _refusedOnDisk = false;
    if (_storePath.empty()) return;
    // What a save killed before its rename left beside the store.
    TextFile::RemoveStaleTemporaries(_storePath);
    if (!TextFile::Exists(_storePath)) return;
    // Save nests four objects (root, players, one player, scores), well within the depth limit of
    // 8.
    auto read = JsonReader::ReadFile(_storePath, JsonReader::Limits{MAX_STORE_BYTES, 8});
    if (!read || !read.Value().is_object()) {
        // The next save keeps the unreadable file aside, then writes a new one.
        Log::Error("[LocalGameService] Cannot read " + JsonReader::Printable(_storePath) + ": " +
                   (read ? std::string("expected an object") : read.Error()));
        _refusedOnDisk = true;
        return;
    }
    _stored = std::move(read).Value();
    // The contains checks come before each lookup because operator[] would insert a null member in
    // _stored, and on a const object a missing key is undefined behaviour.
    const json* players = _stored.contains("players") ? &_stored["players"] : nullptr;
    if (!players || !players->is_object() || !players->contains(_profile->playerId)) return;
    const json& mine = (*players)[_profile->playerId];
    if (!mine.is_object()) return;
    // Entries of the wrong type are skipped one by one, so one bad value loses nothing else.
    if (auto scores = mine.find("scores"); scores != mine.end() && scores->is_object())
        for (const auto& [id, value] : scores->items())
            if (value.is_number_integer() && ValidId(id)) _records.scores[id] = value.get<std::int64_t>();
    // Progress may be stored as a whole number or a fraction and is clamped, so 120 loads as 100.
    // Scores above must be integers: 12.5 is skipped.
    if (auto progress = mine.find("achievements"); progress != mine.end() && progress->is_object())
        for (const auto& [id, value] : progress->items())
            if (value.is_number() && ValidId(id))
                _records.achievements[id] = std::clamp(value.get<double>(), 0.0, 100.0);
}

// Returns true when Save may write to the store path. The flag is cleared once the file is kept or
// there is nothing to keep; after a failed attempt it stays set, so the next save tries again and
// still does not overwrite the file.
bool LocalGameService::KeepRefusedStoreAside() {
    if (!_refusedOnDisk) return true;
    struct stat info {};
    // A folder in the store's place is never moved; writing over it fails as it always did.
    if (::lstat(_storePath.c_str(), &info) != 0 || S_ISDIR(info.st_mode)) {
        _refusedOnDisk = false;
        return true;
    }
    Result<std::string> kept = TextFile::KeepAside(_storePath);
    if (!kept) {
        Log::Error("[LocalGameService] The unreadable game service records are not replaced: " + kept.Error());
        return false;
    }
    Log::Info("[LocalGameService] The unreadable game service records are kept as " +
              JsonReader::Printable(kept.Value()));
    _refusedOnDisk = false;
    return true;
}

// Builds the document from a copy of _stored with the current player's entry replaced as a whole
// from _records. With no store path there is nothing to write and that counts as success.
bool LocalGameService::Save() {
    if (_storePath.empty()) return true;
    if (!KeepRefusedStoreAside()) return false;
    json stored = _stored;
    // Indexing by player id throws if "players" is of another type, so it is made an object first.
    if (!stored.contains("players") || !stored["players"].is_object()) stored["players"] = json::object();
    stored["players"][_profile->playerId] = {
        {"userName", _profile->userName}, {"scores", _records.scores}, {"achievements", _records.achievements}};
    if (auto folder = TextFile::CreateFolders(TextFile::FolderOf(_storePath), TextFile::Access::Private); !folder) {
        Log::Error("[LocalGameService] Cannot save the game service records: " + folder.Error());
        return false;
    }
    // What saves killed before their rename left beside the store.
    TextFile::RemoveStaleTemporaries(_storePath);
    // The replace handler writes invalid UTF-8, for instance in a user name, as replacement
    // characters; the default handler would throw.
    auto written = TextFile::WriteAtomic(_storePath, stored.dump(2, ' ', false, json::error_handler_t::replace) + "\n",
                                         TextFile::Access::Private);
    if (!written) Log::Error("[LocalGameService] Cannot save the game service records: " + written.Error());
    return static_cast<bool>(written);
}

void LocalGameService::ReportScore(std::int64_t score, const std::string& leaderboardId, Completion done) {
    bool success = _signedIn && ValidId(leaderboardId);
    if (success) {
        // emplace leaves an existing entry alone, so max decides: with 500 stored, a report of 300
        // keeps 500 and still succeeds if the save does. When the save fails the completion gets
        // false, but the higher score stays in memory and goes out with the next save.
        auto [entry, added] = _records.scores.emplace(leaderboardId, score);
        if (!added) entry->second = std::max(entry->second, score);
        success = Save();
    }
    Trace::Write("social",
                 {{"op", "score"},
                  {"leaderboard", JsonReader::Printable(leaderboardId)},
                  {"score", score},
                  {"success", success}});
    Answer(done, success);
}

void LocalGameService::ReportProgress(const std::string& achievementId, double percent, Completion done) {
    bool success = _signedIn && ValidId(achievementId) && !std::isnan(percent);
    // NaN is handled apart because clamp would pass it through. It is traced as 0 with success
    // false and never reaches the records, while 120 becomes 100 and -5 becomes 0.
    const double clamped = std::isnan(percent) ? 0.0 : std::clamp(percent, 0.0, 100.0);
    if (success) {
        auto [entry, added] = _records.achievements.emplace(achievementId, clamped);
        if (!added) entry->second = std::max(entry->second, clamped);
        success = Save();
    }
    Trace::Write("social",
                 {{"op", "achievement"},
                  {"achievement", JsonReader::Printable(achievementId)},
                  {"percent", clamped},
                  {"success", success}});
    Answer(done, success);
}

void LocalGameService::ShowAchievements() {
    if (!_signedIn) return;
    Trace::Write("social", {{"op", "showAchievements"}});
    std::string line = "[LocalGameService] Achievements of " + _profile->userName + " :";
    if (_records.achievements.empty()) line += " none";
    for (const auto& [id, progress] : _records.achievements)
        line += " " + id + " " + Log::Composite("{0}", progress) + "%";
    Log::Info(line);
}

std::optional<std::int64_t> LocalGameService::BestScore(const std::string& leaderboardId) const {
    auto it = _records.scores.find(leaderboardId);
    if (!_signedIn || it == _records.scores.end()) return std::nullopt;
    return it->second;
}

std::optional<double> LocalGameService::Progress(const std::string& achievementId) const {
    auto it = _records.achievements.find(achievementId);
    if (!_signedIn || it == _records.achievements.end()) return std::nullopt;
    return it->second;
}

} // namespace engine
