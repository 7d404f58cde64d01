/*
 * Runs a loader in a simulated world and follows it from the wait before loading, through the
 * held-back load and the final rise of the progress, to the hand-over. The fixture registers the
 * main scene, builds the loader and listens to the log for the completion line, whose count and
 * time the tests compare with what the loader shows. Time moves only through Frames and Seconds,
 * so a test sets its callbacks and the loader's fields first and then lets time run. Refs stand in
 * for raw pointers where the loader may destroy itself.
 */
#include <functional>
#include <string>
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/debuggui/DebugGui.h"
#include "engine/platform/PlatformServices.h"
#include "engine/routine/RoutineScheduler.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/core/GameControllerBase.h"
#include "framework/ui/UIProgress.h"
#include "game/Loader.h"
#include "support/GameSceneFixture.h"

using namespace engine;
using Frameworks::Components::Games::GameControllerBase;
using Frameworks::Managers::PlayerDataManager;
using Frameworks::UI::Components::UIProgress;

namespace {

// Makes two LoaderBase members public so that a test can set the progress or ask for a start
// directly, and counts how often loading completes.
class TestLoader : public Games::Loader {
public:
    using LoaderBase::progress;
    using LoaderBase::StartLoading;
    int handlerCalls = 0;

protected:
    void OnLoadingCompleteHandler() override {
        // Counted before the base handler runs, so the call is recorded whatever that handler does
        // with the object.
        ++handlerCalls;
        Games::Loader::OnLoadingCompleteHandler();
    }
};

class LoaderTest : public GameSceneFixture {
protected:
    void SetUp() override {
        GameSceneFixture::SetUp();
        Log::AddListener([this](const std::string& text, const std::string&, LogType) {
            // The whole text has to match: if the loader's message changes, completeLogs stays 0
            // and the loading tests fail.
            if (text == "[Loader] Loading complete") {
                ++completeLogs;
                completeLoggedAt = Time::time();
            }
        });
    }

    // The main scene: the player data manager and the framework controller,
    // which hooks the launch to the loader in its first frame.
    // Without the controller, the main scene is a bare object.
    void RegisterMain(bool withController = true) {
        // The flag is captured by value because the scene callback runs later, when RegisterMain
        // has already returned.
        world->RegisterScene("Main", [withController](Scene&) {
            GameObject::Create("Managers")->AddComponent<PlayerDataManager>();
            if (withController) GameObject::Create("GameController")->AddComponent<GameControllerBase>();
        });
    }
    // Scene values are set before the loader's creation step, as a scene would have them.
    TestLoader* MakeLoader(const std::string& mainScene = "Main",
                           const std::function<void(TestLoader&)>& configure = {}) {
        GameObject* g = GameObject::Create("Loader");
        // While the object is inactive, the creation step waits for SetActive(true) below.
        // Whatever that step reads, such as versionText, must go through configure; a field set on
        // the returned loader comes too late for it.
        g->SetActive(false);
        auto* loader = g->AddComponent<TestLoader>();
        loader->MainSceneName = mainScene;
        if (configure) configure(*loader);
        g->SetActive(true);
        return loader;
    }
    // The bottom bar's command of the last frame, or nullptr.
    const DebugGuiCommand* Bar() {
        // Takes the first texture command for the bar, so another texture drawn earlier in the
        // frame would be mistaken for it. Read the result before running the next frame.
        for (const DebugGuiCommand& c : DebugGui::For(*world).commands())
            if (c.kind == DebugGuiCommand::Kind::Texture) return &c;
        return nullptr;
    }

    int completeLogs = 0;
    // Negative means that no completion was logged yet, as simulated time does not go below zero.
    double completeLoggedAt = -1;
};

} // namespace

TEST_F(LoaderTest, WaitsLoadsActivatesAndHandsOverThreeSecondsAfterTheLoadCompletes) {
    RegisterMain();
    Ref<TestLoader> loader = MakeLoader();
    double launchedAt = -1;
    int launches = 0;
    GameControllerBase::Events::OnGameLaunch.Add([&] {
        ++launches;
        launchedAt = Time::time();
    });

    Seconds(0.95);
    EXPECT_EQ(loader->shownProgress(), 0) << "nothing is shown during the first second";
    EXPECT_EQ(world->FindScene("Main"), nullptr);

    // Loading: half the engine's progress, below 0.45, the main scene held back.
    float highest = 0;
    // Steps single frames so that highest sees each shown value. The 3 s limit ends the loop if
    // the load never completes, and the assertion after it then reports that.
    while (completeLogs == 0 && Time::time() < 3) {
        Frames(1);
        highest = std::max(highest, loader->shownProgress());
        // The frame that logs the completion is left out, because activation may already be
        // allowed in it.
        if (completeLogs == 0) {
            EXPECT_EQ(world->FindScene("Main"), nullptr) << "activation is held back";
        }
    }
    ASSERT_EQ(completeLogs, 1);
    EXPECT_GE(completeLoggedAt, 1.0);
    EXPECT_GT(highest, 0.3f);
    // Staying under 0.45 shows that the final rise, which starts there, had not begun before the
    // completion was logged.
    EXPECT_LT(highest, 0.45f);

    Frames(2);
    EXPECT_NE(world->FindScene("Main"), nullptr) << "the main scene activates once allowed";
    ASSERT_TRUE(loader.IsAlive()) << "the loader survives the scene change";
    EXPECT_EQ(launches, 0);
    Seconds(1.5);
    // Half of the 3 s rise gives 0.45 + 0.275 = 0.725. The rise is about 0.18 per second, so the
    // tolerance of 0.03 allows roughly 0.16 s.
    EXPECT_NEAR(loader->shownProgress(), 0.45f + 0.55f * 0.5f, 0.03f) << "a linear rise";

    Seconds(2);
    EXPECT_EQ(launches, 1);
    // The slack is one and a half frames at 60 per second, 0.025 s.
    EXPECT_NEAR(launchedAt - completeLoggedAt, 3.0, 1.5 / 60.0);
    EXPECT_FALSE(loader.IsAlive()) << "the loader destroys its object when it hands over";
    EXPECT_EQ(completeLogs, 1);
}

TEST_F(LoaderTest, TheBottomBarIsTwoRowsHighAndAsWideAsTheProgress) {
    // The odd widths pin the rounding: 540.5 becomes 540, which rules out rounding halves up, and
    // 541.5 becomes 542, which rules out cutting off the fraction.
    struct Case {
        int width;
        float progress;
        float expectedWidth;
    };
    // Halves round to the even neighbour.
    for (const Case& c :
         {Case{1080, 0.5f, 540}, Case{1080, 0, 0}, Case{1080, 1, 1080}, Case{1081, 0.5f, 540}, Case{1083, 0.5f, 542}}) {
        world->SetScreenSize(c.width, 2340);
        // No scene has this name, so no load moves the progress away from the value set next.
        auto* loader = MakeLoader("Nowhere");
        loader->progress = c.progress;
        Frames(1);
        const DebugGuiCommand* bar = Bar();
        ASSERT_NE(bar, nullptr);
        // Two rows at the bottom of a screen 2340 high start at 2338.
        EXPECT_EQ(bar->rect, Rect(0, 2338, c.expectedWidth, 2)) << c.width << " at " << c.progress;
        EXPECT_EQ(bar->color, Color::White());
        ASSERT_NE(bar->texture.Get(), nullptr);
        EXPECT_EQ(bar->texture->width(), 1);
        EXPECT_EQ(bar->texture->GetPixel(0, 0), Color32(255, 255, 255, 255));
        // Removed at once, or Bar() could find this loader's command in the next round.
        DestroyImmediate(&loader->gameObject());
    }
}

TEST_F(LoaderTest, WithoutTheUnderBarNothingIsDrawn) {
    auto* loader = MakeLoader("Nowhere");
    loader->showUnderProgressBar = false;
    Frames(2);
    EXPECT_EQ(Bar(), nullptr);
}

TEST_F(LoaderTest, StartingAgainAfterTheFirstStartDoesNothing) {
    RegisterMain(false);
    auto* loader = MakeLoader();
    int handOvers = 0;
    loader->OnLoaderComplete = [&] { ++handOvers; };
    Frames(1);
    ASSERT_TRUE(loader->hasStartedLoading());
    // A second start would add a routine, so the count taken after the first one must not change.
    const std::size_t routines = world->routines().Count();
    loader->StartLoading();
    loader->StartLoading();
    EXPECT_EQ(world->routines().Count(), routines);
    // Long enough for the first second, the load and the 3 s rise; a doubled start would show up
    // as a second log line or hand-over.
    Seconds(6);
    EXPECT_EQ(completeLogs, 1);
    EXPECT_EQ(handOvers, 1);
}

TEST_F(LoaderTest, TheVersionLabelStaysEmptyUnlessShowVersionIsOn) {
    GameObject* labels = GameObject::Create("Labels");
    auto* hidden = GameObject::Create("Hidden", labels)->AddComponent<Text>();
    // Text that is there beforehand tells a cleared label from one that was never touched.
    hidden->SetText("placeholder");
    auto* shown = GameObject::Create("Shown", labels)->AddComponent<Text>();
    DeviceInfo info;
    info.SetVersionText("7.8.9");
    PlatformServices::SetDeviceInfo(info);
    MakeLoader("Nowhere", [&](TestLoader& l) { l.versionText = hidden; });
    MakeLoader("Nowhere", [&](TestLoader& l) {
        l.versionText = shown;
        l.showVersion = true;
    });
    Frames(1);
    EXPECT_EQ(hidden->text(), "") << "cleared at creation";
    Frames(5);
    EXPECT_EQ(hidden->text(), "");
    EXPECT_EQ(shown->text(), "7.8.9");
}

TEST_F(LoaderTest, WithAutoDestroyOffTheLoaderStaysAndNeverHandsOver) {
    RegisterMain();
    Ref<TestLoader> loader = MakeLoader();
    loader->autoDestroyLoader = false;
    int handOvers = 0;
    loader->OnLoaderComplete = [&] { ++handOvers; };
    Seconds(8);
    ASSERT_TRUE(loader.IsAlive());
    // Completion is still handled once; what is missing is the hand-over callback checked below.
    EXPECT_EQ(loader->handlerCalls, 1);
    EXPECT_FLOAT_EQ(loader->shownProgress(), 1);
    EXPECT_EQ(handOvers, 0);
    ASSERT_NE(Bar(), nullptr);
    EXPECT_EQ(Bar()->rect.width, 1080) << "the full bar stays on screen";
}

TEST_F(LoaderTest, AnUnknownSceneIsLoggedAndTheLoaderWaitsForever) {
    Ref<TestLoader> loader = MakeLoader("Nowhere");
    int handOvers = 0;
    loader->OnLoaderComplete = [&] { ++handOvers; };
    // A registered scene is loaded and handed over within this time, as the test of repeated
    // starts shows.
    Seconds(6);
    EXPECT_TRUE(Logged("[SceneManager] Scene \"Nowhere\" is not registered"));
    EXPECT_EQ(completeLogs, 0);
    EXPECT_EQ(handOvers, 0);
    EXPECT_TRUE(loader.IsAlive());
}

TEST_F(LoaderTest, TheGameLoaderShowsTheProgressOnItsBar) {
    RegisterMain();
    GameObject* bar = GameObject::Create("ProgressBar");
    auto* progressUI = bar->AddComponent<UIProgress>();
    GameObject* fill = GameObject::Create("Fill", bar);
    progressUI->fill = fill->AddComponent<Image>();
    // Three different values, so that a change of y or z along with the width would be noticed.
    fill->transform().SetLocalScale({0.25f, 2, 3});
    // The bar has to outlive the change to the main scene, because it is read again after that.
    world->MarkPersistent(*bar);
    Ref<TestLoader> loader = MakeLoader();
    loader->progressUI = progressUI;
    Frames(1);
    EXPECT_FLOAT_EQ(progressUI->progress(), 0);
    Seconds(2.5);
    // Makes sure the comparison happens in the final rise, past the scene change, and not at a
    // trivial zero.
    ASSERT_GT(loader->shownProgress(), 0.45f);
    EXPECT_FLOAT_EQ(progressUI->progress(), loader->shownProgress());
    EXPECT_EQ(fill->transform().localScale(), Vector3(loader->shownProgress(), 2, 3)) << "y and z kept";
}
