/*
 * Runs the loading scene in front of a small main scene and follows the handover between them in
 * game time. The fixture registers both scenes, starts the loader and counts launch events; the
 * test then advances the world in three stages. First the loader stands alone with an empty bar,
 * then the main scene is in while the loader still covers it, and at last the game launches once
 * and the loader goes.
 */
#include "app/LoaderScene.h"
#include "app/MainScene.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Canvas.h"
#include "framework/core/GameControllerBase.h"
#include "framework/ui/UIProgress.h"
#include "game/Loader.h"
#include "support/GameSceneFixture.h"

using namespace engine;
using Frameworks::Components::Games::GameControllerBase;
using Frameworks::UI::Components::UIProgress;

namespace {

// The loading scene in front of a small main scene holding the controller.
class LoaderSceneTest : public GameSceneFixture {
protected:
    void SetUp() override {
        GameSceneFixture::SetUp();
        // Registered under the name the loader looks for, before the loader starts, so there is a
        // scene to hand over to.
        world->RegisterScene(MainScene::NAME, [](Scene&) {
            GameObject::Create("Managers")->AddComponent<Frameworks::Managers::PlayerDataManager>();
            GameObject::Create("GameController")->AddComponent<GameControllerBase>();
        });
        LoaderScene::Register(*world);
        LoaderScene::Start(*world);
        GameControllerBase::Events::OnGameLaunch.Add([this] { ++launches; });
    }
    int launches = 0;
};

} // namespace

TEST_F(LoaderSceneTest, BuildsTheLoaderWithItsBarAndHandsOverToTheMainScene) {
    Frames(2);
    auto* loader = FindObjectOfType<Games::Loader>();
    ASSERT_NE(loader, nullptr);
    EXPECT_EQ(loader->MainSceneName, "Main");
    ASSERT_TRUE(loader->progressUI);
    // This reference is good only while the loader lives, so the bar is not read after the last
    // wait.
    UIProgress& bar = *loader->progressUI;
    EXPECT_TRUE(bar.outline && bar.bg && bar.fill);
    EXPECT_FLOAT_EQ(bar.progress(), 0);
    ASSERT_NE(world->Find("LoaderCanvas"), nullptr);

    Seconds(2);
    ASSERT_NE(world->FindScene("Main"), nullptr) << "the main scene is in";
    ASSERT_NE(FindObjectOfType<Games::Loader>(), nullptr) << "the loader and its screen stay over it";
    ASSERT_NE(world->Find("LoaderCanvas"), nullptr);
    EXPECT_GT(bar.progress(), 0.45f);
    EXPECT_FLOAT_EQ(bar.progress(), loader->shownProgress());
    // The main scene being in is not yet a launch: the count stays at zero while the loading
    // screen covers it.
    EXPECT_EQ(launches, 0);

    Seconds(3);
    EXPECT_EQ(launches, 1);
    EXPECT_EQ(FindObjectOfType<Games::Loader>(), nullptr);
    EXPECT_EQ(world->Find("LoaderCanvas"), nullptr) << "the loading screen goes with the loader";
    EXPECT_TRUE(errors.empty()) << errors.front();
}
