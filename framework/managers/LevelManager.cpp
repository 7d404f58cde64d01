/*
 * Swaps the scene's level by copying templates. Both loads end in DestroyCurrentLevel followed by
 * CopyLevel, and the two share currentLevel: the first reads it, the second overwrites it. That
 * order matters, because after CopyLevel the handle names the new level and the old one could no
 * longer be found.
 */
#include "framework/managers/LevelManager.h"

#include <stdexcept>
#include <string>
#include "engine/core/GameObject.h"
#include "engine/core/Trace.h"
#include "engine/core/World.h"

namespace Frameworks::Managers {

using engine::GameObject;
using engine::Ref;
using engine::World;

namespace {

// Walks up the parent chain from `of`, starting with `of` itself, so an object counts as its own
// ancestor.
bool IsSelfOrAncestor(const GameObject& candidate, const GameObject& of) {
    for (const GameObject* g = &of; g; g = g->parent())
        if (g == &candidate) return true;
    return false;
}

} // namespace

void LevelManager::OnCreate() {
    Instance = this;
    World& world = World::Current();
    // Handles, not pointers: destroying one level may take a nested one with it.
    std::vector<Ref<GameObject>> placed;
    for (LevelBase* level : world.FindObjectsOfType<LevelBase>()) placed.emplace_back(&level->gameObject());
    for (const Ref<GameObject>& ref : placed) {
        GameObject* g = ref.Get();
        // An object with two levels is listed twice; after an immediate destroy its second handle
        // is empty and is skipped here.
        if (!g) continue;
        // Our own object cannot go while its creation step is still running.
        if (IsSelfOrAncestor(*g, gameObject()))
            world.Destroy(g);
        else
            world.DestroyImmediate(g);
    }
}

void LevelManager::LoadLevel(int levelIndex) {
    DestroyCurrentLevel();
    if (levelIndex < 0 || levelIndex >= levelCount())
        throw std::out_of_range("[LevelManager] Level index " + std::to_string(levelIndex) + " is out of range 0 to " +
                                std::to_string(levelCount() - 1));
    const LevelBase* level = levels[static_cast<std::size_t>(levelIndex)].Get();
    if (!level)
        throw std::invalid_argument("[LevelManager] The level template at index " + std::to_string(levelIndex) +
                                    " is not set");
    CopyLevel(*level, levelIndex);
}

// The index serves the trace only: a template outside `levels` is still copied and traced as -1,
// and if it is listed twice the later position is reported.
void LevelManager::LoadLevel(const LevelBase& level) {
    int index = -1;
    for (std::size_t i = 0; i < levels.size(); ++i)
        if (levels[i] == &level) index = static_cast<int>(i);
    DestroyCurrentLevel();
    CopyLevel(level, index);
}

void LevelManager::DestroyCurrentLevel() {
    if (LevelBase* current = currentLevel.Get()) World::Current().Destroy(&current->gameObject());
}

// Finds the copied level by position, since the copy's components are new objects: if `level` is
// the second level on its source object, slot is 1 and currentLevel becomes copiedLevels[1]. With
// fewer levels on the copy it becomes null.
void LevelManager::CopyLevel(const LevelBase& level, int traceIndex) {
    const GameObject& source = level.gameObject();
    // The copy's level is the one at the same place among the source object's levels.
    std::size_t slot = 0;
    const std::vector<LevelBase*> sourceLevels = source.GetComponents<LevelBase>();
    for (std::size_t i = 0; i < sourceLevels.size(); ++i)
        if (sourceLevels[i] == &level) slot = i;
    if (engine::Trace::IsEnabled()) engine::Trace::Write("level", {{"index", traceIndex}});
    GameObject* copy =
        World::Current().Instantiate(source, source.transform().position(), source.transform().rotation());
    const std::vector<LevelBase*> copiedLevels = copy->GetComponents<LevelBase>();
    currentLevel = slot < copiedLevels.size() ? copiedLevels[slot] : nullptr;
}

} // namespace Frameworks::Managers
