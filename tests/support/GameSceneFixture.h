#pragma once
#include <filesystem>
#include <memory>
#include <string>
#include <unistd.h>
#include "engine/platform/PlatformServices.h"
#include "engine/platform/PreferenceStore.h"
#include "framework/managers/PlayerDataManager.h"
#include "support/WorldFixture.h"

// A world whose player record lives in a private temporary folder. Restart()
// makes a fresh world on the same storage, like the app being started again.
class GameSceneFixture : public WorldFixture {
protected:
    void SetUp() override {
        WorldFixture::SetUp();
        dir = std::filesystem::temp_directory_path() /
            ("knifeline-" + std::to_string(::getpid()) + "-" +
             ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        UseStore();
    }
    void TearDown() override {
        WorldFixture::TearDown();
        Frameworks::Managers::PlayerDataManager::SetPreferenceStore(nullptr);
        engine::PlatformServices::Reset();
        std::filesystem::remove_all(dir);
    }
    std::string PrefsPath() const { return (dir / "prefs.json").string(); }
    void UseStore() {
        store = std::make_shared<engine::PreferenceStore>(PrefsPath());
        Frameworks::Managers::PlayerDataManager::SetPreferenceStore(store);
    }
    // A new world over the same files, with every static reset.
    void Restart() {
        world.reset();
        engine::StaticResets::ResetAll();
        UseStore();
        world = std::make_unique<engine::World>(MakeOptions());
        scene = &world->CreateScene("Test");
    }
    std::string StoredRecord() {
        engine::PreferenceStore fresh(PrefsPath());
        (void)fresh.Load();
        return fresh.GetString("PlayerData", "");
    }

    std::filesystem::path dir;
    std::shared_ptr<engine::PreferenceStore> store;
};
