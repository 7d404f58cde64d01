// The assembled main scene's single controller and its one launch per run.
#include "app/MainScene.h"
#include "engine/core/Trace.h"
#include "engine/core/World.h"
#include "framework/core/GameControllerBase.h"
#include "game/GameController.h"
#include "support/GameSceneFixture.h"

using namespace engine;
using Frameworks::Components::Games::GameControllerBase;

namespace {

class MainSceneTest : public GameSceneFixture {
protected:
    void SetUp() override {
        GameSceneFixture::SetUp();
        Trace::SetCapture(true);
        LevelData level;
        level.name = "01.json";
        LevelObjectData apple;
        apple.type = "Apple";
        apple.position = {0, 1.5f, 12};
        level.objects.push_back(apple);
        levels = {level};
        options.headless = true;
    }
    int Launches() const {
        int n = 0;
        for (const auto& r : Trace::Captured())
            if (r["kind"] == "event" && r["name"] == "GameControllerBase.Events.OnGameLaunch") ++n;
        return n;
    }
    // The one controller that lives: both single instances name it, and no other is left.
    void ExpectOneControllerNamed(const GameController* expected) {
        const auto controllers = world->FindObjectsOfType<GameController>();
        ASSERT_EQ(controllers.size(), 1u);
        EXPECT_EQ(controllers[0], expected);
        EXPECT_EQ(GameController::Instance.Get(), expected);
        EXPECT_EQ(GameControllerBase::Instance.Get(), expected);
    }
    std::vector<LevelData> levels;
    AppOptions options;
};

} // namespace

TEST_F(MainSceneTest, LoadedTwiceItLaunchesOnceAndKeepsTheControllerThatLives) {
    MainScene::Register(*world, options, levels);
    MainScene::Start(*world, options);
    Seconds(1);
    ASSERT_EQ(Launches(), 1);
    const Ref<GameController> first(GameController::Instance.Get());
    ASSERT_TRUE(first);
    MainScene::Start(*world, options);
    Seconds(1);
    EXPECT_EQ(Launches(), 1) << "exactly one launch per run";
    ExpectOneControllerNamed(first.Get());
    EXPECT_TRUE(errors.empty()) << errors.front();
}

TEST_F(MainSceneTest, TwoControllersInOneSceneLaunchOnceAndTheFirstLives) {
    Ref<GameController> made;
    world->RegisterScene(MainScene::NAME, [&](Scene& s) {
        MainScene::Build(s, options, levels);
        GameObject* original = s.Find("GameController");
        made = original->GetComponent<GameController>();
        Instantiate(*original)->name = "SecondGameController";
    });
    world->LoadScene(MainScene::NAME);
    Seconds(1);
    EXPECT_EQ(Launches(), 1);
    ExpectOneControllerNamed(made.Get());
    EXPECT_EQ(world->Find("SecondGameController"), nullptr);
    EXPECT_TRUE(errors.empty()) << errors.front();
}
