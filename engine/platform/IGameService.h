#pragma once
#include <cstdint>
#include <functional>
#include <string>

namespace engine {

// The platform's game service: the local player's sign-in, leaderboard scores,
// achievement progress and the achievements screen. Completions are called on
// the main thread with the outcome, at once or later, exactly once per request.
class IGameService {
public:
    using Completion = std::function<void(bool success)>;

    virtual ~IGameService() = default;
    virtual void Authenticate(Completion done) = 0;
    virtual bool IsAuthenticated() const = 0;
    // Empty while not signed in.
    virtual std::string PlayerId() const = 0;
    virtual std::string UserName() const = 0;
    virtual void ReportScore(std::int64_t score, const std::string& leaderboardId, Completion done) = 0;
    // Progress in percent, 100 unlocks.
    virtual void ReportProgress(const std::string& achievementId, double percent, Completion done) = 0;
    virtual void ShowAchievements() = 0;
};

} // namespace engine
