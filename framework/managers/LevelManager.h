#pragma once
#include <vector>
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/StaticRef.h"
#include "framework/managers/LevelBase.h"

namespace Frameworks::Managers {

// Owns the level templates and the one level in the scene: each load destroys the
// current level (at the end of the frame) and copies a template to the scene root
// with the template's own position and rotation. Levels placed in the scene are
// destroyed in the creation step, so they never take part in play.
class LevelManager : public engine::Behaviour {
public:
    // Set in the creation step; defined below, where the class is complete.
    static engine::StaticRef<LevelManager> Instance;

    // The level templates, in play order.
    std::vector<engine::Ref<LevelBase>> levels;
    // The level now in the scene, or null; never saved.
    engine::Ref<LevelBase> currentLevel;

    int levelCount() const { return static_cast<int>(levels.size()); }

    // Replaces the current level with a copy of levels[levelIndex] (0-based). An index
    // out of range throws std::out_of_range and an unset template std::invalid_argument,
    // both after the current level has been destroyed; no copy is made then.
    void LoadLevel(int levelIndex);
    // Replaces the current level with a copy of the given template.
    void LoadLevel(const LevelBase& level);

    void OnCreate() override;

private:
    void DestroyCurrentLevel();
    void CopyLevel(const LevelBase& level, int traceIndex);
};

inline engine::StaticRef<LevelManager> LevelManager::Instance;

} // namespace Frameworks::Managers
