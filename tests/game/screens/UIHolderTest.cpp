/*
 * Builds a scene with a UIHolder, its fader, its blocker and four screens, then checks how the
 * holder collects the screens, how clicks reach each screen's event hub, and how showing and
 * hiding are timed and traced. SetUp loads the scene, which fills the fixture's pointers through
 * Build, and steps one frame before a test uses them. The holder comes up blocked, so a test must
 * call Unblock before a click can land. Clicks travel as pointer events through the canvas, while
 * the handlers sit on the static hubs of the screen classes.
 */
#include <gtest/gtest.h>
#include <string>
#include "ScreensFixture.h"
#include "engine/core/Scene.h"
#include "engine/particles/ParticleSystem.h"
#include "framework/ui/BlockerUI.h"
#include "framework/ui/FaderUI.h"
#include "game/screens/Counter.h"
#include "game/screens/Rank.h"
#include "game/screens/Tutorial.h"
#include "game/screens/UIHolder.h"

using namespace engine;
using namespace Frameworks::UI::Components;

namespace {

// A main scene with the holder, its fader and blocker, and the three screens
// that carry a button, each button placed apart from the others.
class UIHolderTest : public ScreensFixture {
protected:
    void SetUp() override {
        ScreensFixture::SetUp();
        // Build runs when the scene loads, not here; the additive mode keeps what the fixture has
        // already made.
        world->RegisterScene("Main", [this](Scene&) { Build(); });
        world->LoadScene("Main", LoadSceneMode::Additive);
        Frames(1);
        // A fatal failure in SetUp keeps the test body from running, so no test goes on with a
        // null holder.
        ASSERT_NE(holder, nullptr);
    }
    void Build() {
        GameObject* c = MakeCanvas("MainCanvas");
        // Replaces the fixture's canvas, because MakeScreen puts a screen without a given parent
        // on this member.
        canvas = c;
        home = MakeScreen<HomeUI>("HomeUI");
        home->levelTag = MakeRect("HomeTag", &home->gameObject(), Stretch())->AddComponent<LevelTag>();
        // The buttons are 150 high and centred at y -400, 0 and 300, so their rects never overlap
        // and a click at one centre cannot hit another.
        home->playButton = MakeButton("PlayButton", &home->gameObject(), {0, -400});
        fail = MakeScreen<FailUI>("FailUI");
        fail->retryButton = MakeButton("RetryButton", &fail->gameObject(), {0, 0});
        complete = MakeScreen<CompleteUI>("CompleteUI");
        GameObject* panel = MakeRect("Panel", &complete->gameObject(), Centered({800, 800}));
        complete->holder = panel->GetComponent<RectTransform>();
        complete->continueButton = MakeButton("ContinueButton", panel, {0, 300});
        complete->ribbonFallingEffect = GameObject::Create("Ribbons", panel)->AddComponent<ParticleSystem>();
        play = MakeScreen<PlayUI>("PlayUI");
        GameObject* f = MakeImage("Fader", c, Stretch());
        // The fader covers the canvas and follows the screens in the tree, so it would take the
        // clicks meant for the buttons if it caught hits.
        f->GetComponent<Image>()->raycastTarget = false;
        auto* group = f->AddComponent<CanvasGroup>();
        auto* fader = f->AddComponent<FaderUI>();
        fader->canvasGroup = group;
        // Unlike the fader it keeps catching hits, which is how it stops presses while the holder
        // is blocked.
        auto* blocker = MakeImage("Blocker", c, Stretch())->AddComponent<BlockerUI>();
        // Last in the tree, so the blocker's own creation (switching itself off) comes first.
        holder = GameObject::Create("UIHolder", c)->AddComponent<UIHolder>();
        holder->faderUI = fader;
        holder->blockerUI = blocker;
        holder->homeUI = home;
        holder->faiUI = fail;
        holder->completeUI = complete;
        holder->playUI = play;
    }

    UIHolder* holder = nullptr;
    HomeUI* home = nullptr;
    FailUI* fail = nullptr;
    CompleteUI* complete = nullptr;
    PlayUI* play = nullptr;
};

TEST_F(UIHolderTest, CreationCollectsTheScreensThenPublishesTheHolder) {
    EXPECT_EQ(UIHolder::Instance.Get(), holder);
    // The four screens only; the fader and the blocker would raise the count if they were
    // collected.
    EXPECT_EQ(holder->components.size(), 4u);
    EXPECT_TRUE(holder->isBlocked());
    // MakeScreen left these objects inactive, so creation must have switched them on.
    for (const auto& c : holder->components) EXPECT_TRUE(c->gameObject().activeSelf()) << c->gameObject().name;
}

TEST_F(UIHolderTest, EachButtonRaisesItsScreensHubThroughTheCanvas) {
    holder->Unblock();
    int plays = 0, retries = 0, continues = 0;
    HomeUI::Events::OnPlayButtonClick.Add([&] { ++plays; });
    FailUI::Events::OnRetryButtonClick.Add([&] { ++retries; });
    CompleteUI::Events::OnContinueButtonClick.Add([&] { ++continues; });

    Click(*home->playButton);
    Click(*fail->retryButton);
    Click(*complete->continueButton);
    EXPECT_EQ(plays, 1);
    EXPECT_EQ(retries, 1);
    EXPECT_EQ(continues, 1);

    std::vector<std::string> names;
    for (const auto& r : Records("event")) names.push_back(r["name"]);
    EXPECT_EQ(names,
              (std::vector<std::string>{"HomeUI.Events.OnPlayButtonClick", "FailUI.Events.OnRetryButtonClick",
                                        "CompleteUI.Events.OnContinueButtonClick"}));
}

TEST_F(UIHolderTest, TheWiringReplacesEarlierHandlersAndIgnoresAnEmptyHub) {
    holder->Unblock();
    Click(*home->playButton); // nobody listens yet: nothing is announced
    EXPECT_TRUE(Records("event").empty());
    EXPECT_TRUE(errors.empty());
    // A second handler on the button would raise the hub twice for one click.
    EXPECT_EQ(home->playButton->OnButtonClicked.Count(), 1u);
}

TEST_F(UIHolderTest, ABlockedHolderOrAHiddenScreenTakesNoClick) {
    int plays = 0;
    HomeUI::Events::OnPlayButtonClick.Add([&] { ++plays; });
    Click(*home->playButton);
    EXPECT_EQ(plays, 0) << "the blocker catches the press";
    holder->Unblock();
    // The click follows without a wait, so HideAll has to take effect at once, unlike home's own
    // Hide with its fade.
    holder->HideAll();
    Click(*home->playButton);
    EXPECT_EQ(plays, 0) << "a hidden screen is inactive";
    home->Show();
    // Alpha is still 0 right after Show, and the fade lands in this frame.
    Frames(1);
    Click(*home->playButton);
    EXPECT_EQ(plays, 1);
}

TEST_F(UIHolderTest, ShowAndHideLandOnTimeAndAreTraced) {
    holder->HideAll();
    // Drops the records left by creation and HideAll, so the list checked below begins with the
    // first Show.
    Trace::Reset();
    Trace::SetCapture(true);
    // The casts give the braced list a single element type, which cannot be deduced from pointers
    // to different classes.
    for (UIComponent* s :
         {static_cast<UIComponent*>(home), static_cast<UIComponent*>(play), static_cast<UIComponent*>(fail)}) {
        s->Show();
        EXPECT_EQ(s->alpha(), 0) << "a zero-length fade lands at the next step";
        Frames(1);
        EXPECT_EQ(s->alpha(), 1);
    }
    // Hidden in another order than shown, so the trace is seen to follow the calls.
    play->Hide();
    fail->Hide();
    home->Hide();
    Frames(1);
    EXPECT_FALSE(play->gameObject().activeSelf());
    EXPECT_FALSE(fail->gameObject().activeSelf());
    EXPECT_TRUE(home->gameObject().activeSelf()) << "the home screen fades out over 0.2 s";
    // With the frame before, this goes one frame beyond the 0.2 s fade.
    Seconds(0.2);
    EXPECT_FALSE(home->gameObject().activeSelf());

    std::vector<std::string> seen;
    for (const auto& r : Records("screen"))
        seen.push_back(r["name"].get<std::string>() + " " + r["action"].get<std::string>());
    EXPECT_EQ(seen,
              (std::vector<std::string>{"HomeUI show", "PlayUI show", "FailUI show", "PlayUI hide", "FailUI hide",
                                        "HomeUI hide"}));
}

} // namespace
