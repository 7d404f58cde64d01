#pragma once
#include <cstddef>
#include <map>
#include <optional>
#include <string>
#include <nlohmann/json.hpp>
#include "engine/platform/IGameService.h"

namespace engine {

// Desktop game service: a local profile. Sign-in succeeds when a profile is
// configured. Each player's best score per leaderboard and highest progress
// per achievement are kept in memory, written to the trace (`social` records)
// and, when a store path is set, to that JSON file (replaced atomically).
// Completions are called at once. Main thread only.
class LocalGameService final : public IGameService {
public:
    struct Profile {
        std::string playerId;
        std::string userName;
    };
    static constexpr const char* DEFAULT_PLAYER_ID = "local-player";
    static constexpr const char* DEFAULT_USER_NAME = "Player";
    static constexpr const char* STORE_FILE_NAME = "game-service.json";
    static constexpr std::size_t MAX_STORE_BYTES = 1024 * 1024;
    static constexpr std::size_t MAX_ID_LENGTH = 256;

    // With the default profile and no store file.
    LocalGameService();
    explicit LocalGameService(std::optional<Profile> profile, std::string storePath = {});

    // No profile: sign-in fails. Changing the profile signs the player out.
    void SetProfile(std::optional<Profile> profile);
    // "" keeps everything in memory only. Read at the next sign-in.
    void SetStorePath(std::string path);
    const std::string& StorePath() const { return _storePath; }
    // The store file in the folder of the preference store file at prefsPath.
    static std::string PathBeside(const std::string& prefsPath);

    void Authenticate(Completion done) override;
    bool IsAuthenticated() const override { return _signedIn; }
    std::string PlayerId() const override;
    std::string UserName() const override;
    // Fails when not signed in, for an empty or over-long identifier, or when the store cannot be written.
    void ReportScore(std::int64_t score, const std::string& leaderboardId, Completion done) override;
    // Progress is clamped to 0..100 and never goes down; NaN fails.
    void ReportProgress(const std::string& achievementId, double percent, Completion done) override;
    // Logs the signed-in player's achievements; nothing when not signed in.
    void ShowAchievements() override;

    // The signed-in player's records; none when absent or not signed in.
    std::optional<std::int64_t> BestScore(const std::string& leaderboardId) const;
    std::optional<double> Progress(const std::string& achievementId) const;

private:
    struct Records {
        std::map<std::string, std::int64_t> scores;
        std::map<std::string, double> achievements;
    };
    void Load();
    bool Save();
    bool KeepRefusedStoreAside();
    static bool ValidId(const std::string& id);

    std::optional<Profile> _profile;
    std::string _storePath;
    bool _signedIn = false;
    // Every player's records found in the store, so other profiles' entries survive a save.
    nlohmann::json _stored = nlohmann::json::object();
    Records _records;
    // The store on disk could not be read: it is kept under another name
    // before the first save replaces it, so no player's records are lost.
    bool _refusedOnDisk = false;
};

} // namespace engine
