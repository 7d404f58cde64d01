/*
 * Counts the targets under the level once at creation and lowers the count as they are announced;
 * GameController takes 0 as a cleared level.
 */
#include "game/Level.h"
#include "engine/core/GameObject.h"
#include "game/Target.h"

void Level::OnCreate() {
    LevelBase::OnCreate();
    targetCount = static_cast<int>(gameObject().GetComponentsInChildren<Target>(false).size());
    Target::Events::OnTargetClear.Add(engine::Callback<Target*>::Bind(this, &Level::OnTargetClear));
}

void Level::OnTargetClear(Target*) { --targetCount; }
