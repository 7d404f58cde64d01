#pragma once
#include <memory>
#include "app/AppOptions.h"
#include "app/LevelData.h"
#include "app/MainScene.h"
#include "engine/platform/PlatformServices.h"
#include "engine/platform/RecordingHaptics.h"
#include "support/AudioHarness.h"
#include "support/GameSceneFixture.h"

// The assembled main scene, headless, with its haptic taps recorded and its
// sound rendered offline: for tests of what the player feels and hears.
class FeltSceneFixture : public GameSceneFixture {
protected:
    void SetUp() override {
        GameSceneFixture::SetUp();
        haptics = std::make_shared<engine::RecordingHaptics>();
        engine::PlatformServices::SetHaptics(haptics);
    }
    void TearDown() override {
        audio.Close();
        GameSceneFixture::TearDown();
    }
    // A level of one apple straight ahead.
    static LevelData OneAppleLevel() {
        LevelData level;
        level.name = "01.json";
        LevelObjectData apple;
        apple.type = "Apple";
        apple.position = {0, 1.5f, 12};
        level.objects.push_back(apple);
        return level;
    }
    void BuildMainScene(const LevelData& level) {
        AppOptions options;
        options.headless = true;
        MainScene::Build(*scene, options, {level});
    }

    std::shared_ptr<engine::RecordingHaptics> haptics;
    AudioHarness audio;
};
