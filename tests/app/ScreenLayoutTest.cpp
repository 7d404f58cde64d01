/*
 * Builds the game's whole screen layout in a test world and checks its wiring, its fit and its
 * buttons. One fixture runs its tests once per screen size: it builds the layout into the
 * fixture's scene, then shows one screen at a time and reads the drawn rectangles or sends pointer
 * events. Since a fresh layout is blocked under a black cover, a test that clicks has to lift both
 * first. A second, unparameterised fixture covers where building is allowed: refused for a scene
 * that is not the active one, accepted from inside a scene's load callback.
 */
#include <gtest/gtest.h>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>
#include "app/ScreenLayout.h"
#include "engine/core/Scene.h"
#include "engine/input/InputEvent.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiQueries.h"
#include "framework/ui/BlockerUI.h"
#include "framework/ui/FaderUI.h"
#include "framework/ui/TintUI.h"
#include "game/screens/UIHolder.h"
#include "support/WorldFixture.h"

using namespace engine;
using Frameworks::UI::Components::UIComponent;

namespace {

struct ScreenSize {
    int width, height;
};

// The layout built into the running test scene on a screen of the given size.
class ScreenLayoutTest : public WorldFixture, public ::testing::WithParamInterface<ScreenSize> {
protected:
    WorldOptions MakeOptions() override {
        WorldOptions o;
        o.screenWidth = GetParam().width;
        o.screenHeight = GetParam().height;
        return o;
    }
    // The base set-up has to come first, because Build dereferences the scene it provides. The
    // frame afterwards runs before any test looks at the layout.
    void SetUp() override {
        WorldFixture::SetUp();
        screens = ScreenLayout::Build(*scene);
        Frames(1);
    }
    // Shows only `screen` and lets its opening animation end.
    void ShowOnly(UIComponent& screen) {
        screens.uiHolder->HideAll();
        screen.Show();
        Seconds(0.6);
    }
    // Allows half a unit of rounding on every edge: at width 1080 a right edge of 1080.4 passes
    // and 1080.6 fails.
    static bool Inside(const Rect& r, float w, float h) {
        const float e = 0.5f;
        return r.x >= -e && r.y >= -e && r.XMax() <= w + e && r.YMax() <= h + e;
    }
    // Every drawn element of the screen lies on the screen, but for the
    // falling ribbons, which come in over the top edge and leave at the bottom.
    void ExpectAllInside(UIComponent& screen) {
        const float w = static_cast<float>(GetParam().width), h = static_cast<float>(GetParam().height);
        // Brings the layout up to date before any rectangle is read; stale ones would make the
        // check meaningless.
        screens.canvas->SyncLayout();
        for (Graphic* g : screen.gameObject().GetComponentsInChildren<Graphic>()) {
            const Transform* parent = g->transform().parent();
            // Skips only direct children of RibbonPieces; a graphic nested deeper would still be
            // checked.
            if (parent && parent->gameObject().name == "RibbonPieces") continue;
            const Rect r = g->rectTransform()->screenRect();
            EXPECT_TRUE(Inside(r, w, h)) << screen.gameObject().name << "/" << g->gameObject().name << " at (" << r.x
                                         << ", " << r.y << ", " << r.width << ", " << r.height << ")";
        }
    }
    // Presses and releases in separate frames at the centre of the named element. A failed ASSERT
    // leaves only this helper, so the caller runs on and has to notice the missing click itself.
    void Click(const char* name) {
        auto at = UiQueries::ScreenCenterOf(name);
        ASSERT_TRUE(at.has_value()) << name;
        PushPointer(InputEvent::Type::Down, at->x, at->y);
        Frames(1);
        PushPointer(InputEvent::Type::Up, at->x, at->y);
        Frames(1);
    }

    ScreenLayout::Screens screens;
};

TEST_P(ScreenLayoutTest, StartsBlackAndBlockedWithEveryScreenWired) {
    UIHolder& holder = *screens.uiHolder;
    EXPECT_EQ(UIHolder::Instance.Get(), &holder);
    EXPECT_EQ(screens.faderUI->alpha(), 1) << "the cover starts black";
    EXPECT_TRUE(holder.isBlocked());
    EXPECT_EQ(holder.components.size(), 7u) << "five screens, the settings panel and the tint";
    for (const auto& c : holder.components) EXPECT_TRUE(c->gameObject().activeSelf()) << c->gameObject().name;
    // Exactly one listener each: a button left unwired would count 0, one wired twice 2.
    for (auto* b : {&screens.homeUI->playButton, &screens.faiUI->retryButton, &screens.completeUI->continueButton})
        EXPECT_EQ((*b)->OnButtonClicked.Count(), 1u) << (*b)->gameObject().name;
    // The streamed message is evaluated only when the check fails, so front() is not reached on an
    // empty list.
    EXPECT_TRUE(errors.empty()) << errors.front();
}

TEST_P(ScreenLayoutTest, EachFlowButtonIsActiveOnItsScreenOnScreenAndRaisesItsHub) {
    struct Case {
        const char* button;
        UIComponent* screen;
        StaticEvent<>* hub;
    };
    const Case cases[] = {{"PlayButton", screens.homeUI.Get(), &HomeUI::Events::OnPlayButtonClick},
                          {"RetryButton", screens.faiUI.Get(), &FailUI::Events::OnRetryButtonClick},
                          {"ContinueButton", screens.completeUI.Get(), &CompleteUI::Events::OnContinueButtonClick}};
    // Undoes the blocked, black start, so that the clicks below can reach the buttons.
    screens.uiHolder->Unblock();
    screens.faderUI->FadeIn(0);
    for (const Case& c : cases) {
        int raised = 0;
        c.hub->Add([&] { ++raised; });
        ShowOnly(*c.screen);
        GameObject* button = UiQueries::FindActive(c.button);
        ASSERT_NE(button, nullptr) << c.button;
        EXPECT_TRUE(button->transform().IsChildOf(c.screen->transform())) << c.button;
        for (const Case& other : cases) {
            // Cases are told apart by address, which is why both loops take them by reference.
            if (&other == &c) continue;
            EXPECT_EQ(UiQueries::FindActive(other.button), nullptr) << other.button << " on " << c.button;
        }
        ExpectAllInside(*c.screen);
        Click(c.button);
        EXPECT_EQ(raised, 1) << c.button;
        // The listener refers to this pass's `raised`, so it has to go before that variable does.
        c.hub->Clear();
    }
}

TEST_P(ScreenLayoutTest, ThePlayAndPieceScreensFitToo) {
    ShowOnly(*screens.playUI);
    screens.playUI->tutorial->Show();
    Seconds(1.0); // the hand at the far end of its swing
    ExpectAllInside(*screens.playUI);
    ShowOnly(*screens.pieceUI);
    ExpectAllInside(*screens.pieceUI);
}

TEST_P(ScreenLayoutTest, LevelTagsReadLevelN) {
    screens.homeUI->levelTag->SetLevel(7);
    EXPECT_EQ(screens.homeUI->levelTag->levelText->text(), "LEVEL 7");
    ShowOnly(*screens.homeUI);
    EXPECT_NE(UiQueries::FindActive("HomeLevelTag"), nullptr);
}

// Each size becomes part of the test name, such as 1080x2340; the joining "x" keeps to the letters
// and digits GoogleTest accepts there.
INSTANTIATE_TEST_SUITE_P(Screens, ScreenLayoutTest, ::testing::Values(ScreenSize{1080, 2340}, ScreenSize{1080, 1920}),
                         [](const ::testing::TestParamInfo<ScreenSize>& p) {
                             return std::to_string(p.param.width) + "x" + std::to_string(p.param.height);
                         });

class ScreenLayoutSceneTest : public WorldFixture {};

TEST_F(ScreenLayoutSceneTest, RefusesASceneItIsNotBuildingIn) {
    Scene& other = world->CreateScene("Other");
    // Makes the fixture's scene the active one explicitly, so that `other` is certainly not.
    world->SetActiveScene(*scene);
    EXPECT_THROW(ScreenLayout::Build(other), std::logic_error);
    // Looks in the active scene, where a canvas made before the throw could have ended up.
    EXPECT_EQ(scene->Find(ScreenLayout::CANVAS_NAME), nullptr) << "nothing is left behind";
}

TEST_F(ScreenLayoutSceneTest, BuildsInsideASceneBeingLoaded) {
    ScreenLayout::Screens built;
    // The callback fills `built` by reference, so it is read only after the load and two frames
    // have run.
    world->RegisterScene("Main", [&](Scene& s) { built = ScreenLayout::Build(s); });
    world->LoadScene("Main");
    Frames(2);
    ASSERT_TRUE(built.uiHolder);
    EXPECT_EQ(UIHolder::Instance.Get(), built.uiHolder.Get());
    EXPECT_EQ(built.uiHolder->components.size(), 7u);
    EXPECT_TRUE(built.uiHolder->isBlocked());
}

} // namespace
