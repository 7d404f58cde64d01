/*
 * Keeps a short position history for each moving wall of the current level and turns it into a
 * time within the wall's slide cycle. When the level changes, Observe rebuilds the list through
 * Follow; on later frames it only shifts the last position and reads the new one. Find then
 * inverts the easing curve to get the phase, so its answer is as fresh as the last Observe.
 */
#include "app/WallWatcher.h"
#include <algorithm>
#include <cmath>
#include "engine/core/GameObject.h"
#include "engine/math/Mathf.h"
#include "framework/managers/LevelManager.h"
#include "framework/managers/PlayerData.h"
#include "game/GameController.h"
#include "game/Obstacle.h"

using Frameworks::Managers::LevelBase;
using Frameworks::Managers::LevelManager;

namespace {

// The template the level in play was copied from, found as the reset finds it.
const LevelBase* TemplateOf() {
    LevelManager* levels = LevelManager::Instance.Get();
    GameController* gc = GameController::Instance.Get();
    if (!levels || !gc || levels->levelCount() == 0) return nullptr;
    // Levels count from 1 and wrap round: with 12 templates, level 13 gives index 0. Level 0 gives
    // -1, which the next line turns into 11, as % keeps the sign.
    int index = (gc->playerData().level - 1) % levels->levelCount();
    if (index < 0) index += levels->levelCount();
    return levels->levels[static_cast<std::size_t>(index)].Get();
}

} // namespace

void WallWatcher::Follow(const LevelBase& level, const LevelBase* source) {
    _walls.clear();
    const auto& live = level.gameObject().children();
    for (std::size_t i = 0; i < live.size(); ++i) {
        Obstacle* wall = live[i]->GetComponent<Obstacle>();
        if (!wall || !wall->moving) continue;
        Seen s;
        s.wall = wall;
        // Both positions start equal, so until the next frame the wall counts as being on its way
        // out.
        s.x = s.lastX = wall->transform().position().x;
        // A copy keeps its template's children in order; the template never moves.
        const auto* children = source ? &source->gameObject().children() : nullptr;
        // The index i counts all children, skipped ones included, to stay in step with the
        // template's list. Without a matching child the current position stands in for the start.
        s.startX = children && i < children->size() ? (*children)[i]->transform().position().x : s.x;
        _walls.push_back(s);
    }
}

void WallWatcher::Observe() {
    LevelManager* levels = LevelManager::Instance.Get();
    LevelBase* level = levels ? levels->currentLevel.Get() : nullptr;
    // The template is looked up only when the level has changed, as it is not used otherwise.
    Observe(level, level && level != _level.Get() ? TemplateOf() : nullptr);
}

void WallWatcher::Observe(LevelBase* level, const LevelBase* source) {
    if (level != _level.Get()) {
        _level = level;
        _walls.clear();
        if (level) Follow(*level, source);
        return;
    }
    for (Seen& s : _walls)
        if (Obstacle* wall = s.wall.Get()) {
            s.lastX = s.x;
            s.x = wall->transform().position().x;
        }
}

bool WallWatcher::Find(const Obstacle& wall, float& startX, float& phase) const {
    for (const Seen& s : _walls) {
        if (s.wall.Get() != &wall) continue;
        startX = s.startX;
        const float offset = wall.movingOffset, duration = wall.movingDuration;
        // A wall with no offset or no duration has no cycle, and a zero offset would divide by
        // zero below.
        if (offset == 0 || duration <= 0) {
            phase = 0;
            return true;
        }
        // The slide is x = start + offset (1 - cos(pi u)) / 2 over each leg;
        // the way it went since the last frame tells the legs apart.
        const float c = engine::Mathf::Clamp01((s.x - startX) / offset);
        // With offset 4, duration 2 and the wall 1 unit from its start, c is 0.25 and u is
        // acos(0.5) / pi = 1/3. That is 0.67 s on the way out or 3.33 s on the way back. The clamp
        // keeps acos within its range.
        const float u = std::acos(1 - 2 * c) / engine::Mathf::PI;
        // Multiplying by the offset makes the test hold for walls that slide towards negative x
        // too; standing still counts as out.
        const bool out = (s.x - s.lastX) * offset >= 0;
        phase = out ? u * duration : (2 - u) * duration;
        return true;
    }
    return false;
}
