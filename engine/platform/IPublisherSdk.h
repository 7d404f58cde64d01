#pragma once
#include <string>

namespace engine {

// The publisher's reporting service: a game started at a level, and a game
// finished with its outcome.
class IPublisherSdk {
public:
    virtual ~IPublisherSdk() = default;
    virtual void GameStarted(const std::string& levelText) = 0;
    virtual void GameFinished(bool success, float score, const std::string& levelText) = 0;
};

} // namespace engine
