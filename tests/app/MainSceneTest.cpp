// The assembled main scene's single controller and its one launch per run,
// and the graphics quality it picks, drawn in a window.
#include <cstdlib>
#include "app/MainScene.h"
#include "engine/core/Trace.h"
#include "engine/core/World.h"
#include "framework/core/GameControllerBase.h"
#include "game/GameController.h"
#include "engine/platform/PlatformServices.h"
#include "support/GameSceneFixture.h"
#if defined(KNIFELINE_HAVE_GL_BACKEND)
#include "engine/backends/sdl/WindowBackend.h"
#endif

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

#if defined(KNIFELINE_HAVE_GL_BACKEND)
// A slow device gets the low profile, which lowers the resolution: the game
// is drawn at 1280 pixels high (1280 / 2340 x 1080 = 590.8 across) into the
// phone-sized window, scaled up with soft edges.
TEST_F(MainSceneTest, ASlowDevicesQualityDrawsTheGameAtItsResolutionScaledToTheWindow) {
    ::setenv("SDL_VIDEODRIVER", "offscreen", 0);
    WindowBackend backend;
    auto opened = backend.Open(1080, 2340, "MainSceneTest", false);
    if (!opened) GTEST_SKIP() << opened.Error();
    PlatformServices::deviceInfo().SetProcessorFrequencyMhz(1500);
    backend.Attach(*world);
    MainScene::Register(*world, options, levels);
    MainScene::Start(*world, options);
    Seconds(1.5);
    EXPECT_TRUE(Logged("[QualityManager] Change quality to Low"));
    EXPECT_EQ(backend.frameWidth(), 591);
    EXPECT_EQ(backend.frameHeight(), 1280);
    EXPECT_EQ(world->screenWidth(), 591);
    EXPECT_EQ(world->time().targetFrameRate, 60);
    const std::vector<std::uint8_t>& pixels = backend.ReadPixels();
    ASSERT_EQ(pixels.size(), std::size_t{1080} * 2340 * 4);
    // Across the play button's left edge (at three quarters of the height,
    // about 220 pixels in), the colour turns from the floor's to the
    // button's through blended pixels, where a frame drawn at the window's
    // size has none.
    auto blue = [&](int x, int y) { return int(pixels[(std::size_t(y) * 1080 + std::size_t(x)) * 4 + 2]); };
    const int row = 2340 / 4;
    const int button = blue(540, row), floor = blue(120, row);
    EXPECT_GT(floor - button, 100) << "the warm play button over the green floor";
    int between = 0;
    for (int x = 160; x < 280; ++x) between += blue(x, row) > button + 30 && blue(x, row) < floor - 30;
    EXPECT_GE(between, 1);
    EXPECT_LE(between, 4);
    if (const char* keep = std::getenv("KNIFELINE_KEEP_SHOTS")) {
        backend.SaveScreenshot(std::string(keep) + "/low-quality.png");
        backend.FinishScreenshots();
    }
    backend.Close();
    EXPECT_TRUE(errors.empty()) << errors.front();
}
#endif
