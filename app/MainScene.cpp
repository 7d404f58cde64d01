#include "app/MainScene.h"
#include "engine/core/World.h"
#include "engine/platform/PreferenceStore.h"

void MainScene::Register(engine::World& world, const AppOptions&, std::shared_ptr<engine::PreferenceStore>) {
    world.RegisterScene(NAME, [](engine::Scene&) {});
}

void MainScene::Start(engine::World& world, const AppOptions&) { world.LoadScene(NAME); }
