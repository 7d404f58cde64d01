#pragma once
#include <string>

namespace Frameworks::Managers {

// A leaderboard of the game service, with its identifier in each store's service.
class LeaderboardData {
public:
    std::string name;
    std::string appstoreID;
    std::string playstoreID;

    // The identifier used for reports: the Android service's.
    const std::string& ID() const { return playstoreID; }
};

} // namespace Frameworks::Managers
