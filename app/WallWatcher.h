#pragma once
#include <vector>
#include "engine/core/Ref.h"
#include "framework/managers/LevelBase.h"

class Obstacle;

// Follows the sliding walls of the level in play for the bot: where each
// started its slide (from the level's template) and where it was on the last
// two frames, which tells how far through its cycle it is.
class WallWatcher {
public:
    // Call once every frame: follows the level in play.
    void Observe();
    // The same for a given level copied from `source` (its template, or null).
    void Observe(Frameworks::Managers::LevelBase* level, const Frameworks::Managers::LevelBase* source);
    // Where a sliding wall started its slide (world x) and how far through its
    // cycle it is now (seconds, 0 .. 2 * movingDuration); false for a wall
    // that is not followed.
    bool Find(const Obstacle& wall, float& startX, float& phase) const;

private:
    struct Seen {
        engine::Ref<Obstacle> wall;
        float startX = 0, lastX = 0, x = 0;
    };
    void Follow(const Frameworks::Managers::LevelBase& level, const Frameworks::Managers::LevelBase* source);

    engine::Ref<Frameworks::Managers::LevelBase> _level;
    std::vector<Seen> _walls;
};
