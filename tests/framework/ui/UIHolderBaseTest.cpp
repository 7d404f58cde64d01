/*
 * Loads a scene holding a screen holder and checks which screens it collects, in what state it
 * leaves them and how its cover and blocker react. The scene is built by a registered callback
 * that runs during loading, so the member pointers are valid only after LoadMain. Screens made
 * before that call can be collected too, while those made after it are not listed. The screens
 * share one log of resets, from which the order of calls is read.
 */
#include <gtest/gtest.h>
#include <string>
#include <vector>
#include "ScreenFixture.h"
#include "engine/core/Scene.h"
#include "framework/ui/UIComponentExtensions.h"
#include "framework/ui/UIHolderBase.h"

using namespace engine;
using namespace Frameworks::UI::Components;

namespace {

// Builds the holder's scene "Main": a canvas with the cover, the blocker
// (before or after the holder in the hierarchy), the holder and two screens.
class UIHolderBaseTest : public ScreenFixture {
protected:
    // Call once at the start of a test, after creating any screens the holder should find. The
    // flags are captured by value because the builder runs later, from LoadScene.
    void LoadMain(bool startWithBlack = false, bool blockerFirst = true) {
        world->RegisterScene("Main", [=, this](Scene&) {
            GameObject* canvas = MakeCanvas("MainCanvas");
            GameObject* f = MakeImage("Fader", canvas, Stretch());
            auto* group = f->AddComponent<CanvasGroup>();
            // Neither 0 nor 1, so a test can tell that the holder's start wrote the cover's alpha.
            group->alpha = 0.3f;
            fader = f->AddComponent<FaderUI>();
            fader->canvasGroup = group;
            if (blockerFirst) blocker = MakeBlocker(canvas);
            holder = GameObject::Create("Holder", canvas)->AddComponent<UIHolderBase>();
            holder->startWithBlack = startWithBlack;
            holder->faderUI = fader;
            if (!blockerFirst) blocker = MakeBlocker(canvas);
            holder->blockerUI = blocker;
            home = MakeScreen("Home", canvas);
            play = MakeScreen("Play", canvas);
            home->resets = play->resets = &resets;
        });
        // Additive loading keeps the scenes and screens that a test made beforehand.
        world->LoadScene("Main", LoadSceneMode::Additive);
        Frames(1);
        ASSERT_NE(holder, nullptr);
    }
    BlockerUI* MakeBlocker(GameObject* canvas) {
        GameObject* g = MakeImage("Blocker", canvas, Stretch());
        return g->AddComponent<BlockerUI>();
    }
    // The order of the holder's list is kept, so comparing the result also checks the order of
    // collection.
    std::vector<std::string> Names() const {
        std::vector<std::string> names;
        for (const auto& c : holder->components) names.push_back(c->gameObject().name);
        return names;
    }

    UIHolderBase* holder = nullptr;
    FaderUI* fader = nullptr;
    BlockerUI* blocker = nullptr;
    CountingScreen *home = nullptr, *play = nullptr;
    std::vector<std::string> resets;
};

TEST_F(UIHolderBaseTest, CollectsTheScreensOfEveryLoadedSceneButNotTemplates) {
    CountingScreen* local = MakeScreen("Local");
    world->CreateScene("Extra");
    CountingScreen* extra = MakeScreen("Extra");
    // A scene with an empty name is left out of the collection, so its screen keeps its hidden
    // state.
    world->CreateScene("");
    CountingScreen* nameless = MakeScreen("Nameless");
    GameObject* templ = GameObject::CreateTemplate("Template");
    auto* templScreen = templ->AddComponent<CountingScreen>();
    LoadMain();

    // Scenes come in the order they were made, with the holder's own scene last, and Home precedes
    // Play as in the hierarchy.
    EXPECT_EQ(Names(), std::vector<std::string>({"Local", "Extra", "Home", "Play"}));
    for (CountingScreen* s : {local, extra, home, play}) {
        EXPECT_EQ(s->alpha(), 1) << s->gameObject().name;
        EXPECT_TRUE(s->gameObject().activeSelf());
        EXPECT_EQ(s->creations, 1) << "shown once, so its creation step ran";
    }
    EXPECT_FALSE(nameless->gameObject().activeSelf()) << "a scene without a name is passed by";
    EXPECT_EQ(templScreen->creations, 0);
}

class UIHolderStartTest : public UIHolderBaseTest, public ::testing::WithParamInterface<bool> {};

// The parameter is startWithBlack. Black gives cover alpha 1 and brightness 0, otherwise 0 and 1.
// The cover object is active in both cases, even when fully transparent, and input is blocked.
TEST_P(UIHolderStartTest, CreationSwitchesTheCoverOnAndBlocks) {
    const bool black = GetParam();
    LoadMain(black);
    EXPECT_TRUE(fader->gameObject().activeSelf());
    EXPECT_EQ(fader->alpha(), black ? 1 : 0);
    EXPECT_EQ(holder->brightness(), black ? 0 : 1);
    EXPECT_TRUE(holder->isBlocked());
}

INSTANTIATE_TEST_SUITE_P(StartWithBlack, UIHolderStartTest, ::testing::Bool());

// Here the blocker is created after the holder, and this order alone leaves the scene unblocked at
// the start. Block and Unblock work as usual from then on.
TEST_F(UIHolderBaseTest, ABlockerCreatedAfterTheHolderStartsUnblocked) {
    LoadMain(false, false);
    EXPECT_FALSE(holder->isBlocked());
    holder->Block();
    EXPECT_TRUE(holder->isBlocked());
    holder->Unblock();
    EXPECT_FALSE(holder->isBlocked());
}

TEST_F(UIHolderBaseTest, BrightnessIsTheCoversComplement) {
    LoadMain();
    // Brightness is 1 minus the cover's alpha in both directions: 0.25 gives alpha 0.75, and alpha
    // 0.4 reads back as 0.6. Since it is derived from the cover, a direct change of the cover is
    // seen as well.
    holder->SetBrightness(0.25f);
    EXPECT_FLOAT_EQ(fader->alpha(), 0.75f);
    fader->SetAlpha(0.4f);
    EXPECT_FLOAT_EQ(holder->brightness(), 0.6f);
}

TEST_F(UIHolderBaseTest, HideAllWritesZeroAtOnceWithoutHideOrOnClosed) {
    LoadMain();
    int closed = 0;
    home->OnClosed.Add([&] { ++closed; });
    // Works on the opacity only. Code that relies on Hide or OnClosed for its cleanup is not told
    // about it.
    holder->HideAll();
    for (CountingScreen* s : {home, play}) {
        EXPECT_EQ(s->alpha(), 0);
        EXPECT_FALSE(s->gameObject().activeSelf());
        EXPECT_EQ(s->hides, 0);
    }
    EXPECT_EQ(closed, 0);
}

TEST_F(UIHolderBaseTest, HideAllDoesNotStopARunningFade) {
    LoadMain();
    // Loading left the screen at alpha 1, so it is set to 0 to give the fade something to do.
    home->SetAlpha(0);
    UIComponentExtensions::DOFade(*home, 1, 1);
    Frames(10);
    EXPECT_GT(home->alpha(), 0);
    // The zero holds only until the next tween step, which writes the fade's own value and
    // activates the screen again. To keep a fading screen hidden, its tween must be ended first.
    holder->HideAll();
    EXPECT_EQ(home->alpha(), 0);
    EXPECT_FALSE(home->gameObject().activeSelf());
    Frames(1);
    EXPECT_GT(home->alpha(), 0) << "the fade keeps writing";
    EXPECT_TRUE(home->gameObject().activeSelf());
    // 71 frames in total, past the 60 that the 1 s fade needs.
    Frames(60);
    EXPECT_EQ(home->alpha(), 1);
}

TEST_F(UIHolderBaseTest, ResetGoesInListOrderAndLaterScreensAreNotListed) {
    LoadMain();
    UIComponent* plain = MakeScreen<UIComponent>("Plain", nullptr, true);
    CountingScreen* later = MakeScreen("Later", nullptr, true);
    // Shares the log, so its absence from the expected names proves that it was not reset.
    later->resets = &resets;
    holder->Reset();
    EXPECT_EQ(resets, std::vector<std::string>({"Home", "Play"}));
    holder->HideAll();
    // Screens made after loading are outside the list, so HideAll leaves them fully opaque as
    // well.
    EXPECT_EQ(plain->alpha(), 1);
    EXPECT_EQ(later->alpha(), 1);
    EXPECT_EQ(holder->components.size(), 2u);
}

} // namespace
