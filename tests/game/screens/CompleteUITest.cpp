/*
 * Shows and hides the completion screen and checks its timing: the fade and the fanfare, the panel
 * popping up, and ribbons that start a little later. The fixture wires the screen's parts before
 * activating it and then makes it transparent, so that Show starts from an unseen screen. Tests
 * step time to just before and just after a moment of interest, and check that Hide stops the
 * ribbons as well as a start still waiting.
 */
#include <gtest/gtest.h>
#include "ScreensFixture.h"
#include "engine/particles/ParticleSystem.h"
#include "game/screens/CompleteUI.h"
#include "support/RecordingSounds.h"

using namespace engine;

namespace {

class CompleteUITest : public ScreensFixture {
protected:
    void SetUp() override {
        ScreensFixture::SetUp();
        sounds = GameObject::Create("Sounds")->AddComponent<RecordingSounds>();
        screen = MakeScreen<CompleteUI>("CompleteUI");
        GameObject* g = &screen->gameObject();
        screen->scoreText = MakeText("Score", g);
        GameObject* panel = MakeImage("Panel", g, Centered({800, 900}));
        screen->holder = panel->GetComponent<RectTransform>();
        screen->continueButton = MakeButton("ContinueButton", panel);
        ribbons = GameObject::Create("Ribbons", g)->AddComponent<ParticleSystem>();
        // Off, so that ribbons seen playing were started by the screen.
        ribbons->main.playOnAwake = false;
        screen->ribbonFallingEffect = ribbons;
        g->SetActive(true);
        screen->SetAlpha(0);
    }
    float PanelScale() const { return screen->holder->transform().localScale().x; }

    RecordingSounds* sounds = nullptr;
    CompleteUI* screen = nullptr;
    ParticleSystem* ribbons = nullptr;
};

TEST_F(CompleteUITest, ShowFadesInWithTheFanfareAndPopsThePanel) {
    screen->Show();
    EXPECT_EQ(sounds->Count("Panpare"), 1);
    EXPECT_TRUE(sounds->plays[0].preventDuplicate);
    EXPECT_EQ(PanelScale(), 0) << "the panel starts at nothing";
    Seconds(0.1);
    // Halfway through the 0.2 s fade alpha should be near 0.5; the wide bounds leave room for
    // easing and frame steps.
    EXPECT_GT(screen->alpha(), 0.3f);
    EXPECT_LT(screen->alpha(), 0.7f) << "fading over 0.2 s";
    bool overshot = false;
    // Looks at each frame because the overshoot is brief and the final scale of 1 would not reveal
    // it. The 24 frames add 0.4 s to the 0.1 s above.
    for (int i = 0; i < 24; ++i) {
        Frames(1);
        overshot = overshot || PanelScale() > 1.01f;
    }
    EXPECT_TRUE(overshot) << "out-back passes 1 on the way";
    EXPECT_FLOAT_EQ(PanelScale(), 1);
    EXPECT_TRUE(screen->visible());
}

TEST_F(CompleteUITest, RibbonsStartAfterATenthAndStopOnHide) {
    screen->Show();
    // The delay is 0.1 s, so 0.05 s falls before the start and 0.15 s after it.
    Seconds(0.05);
    EXPECT_FALSE(ribbons->isPlaying());
    Seconds(0.1);
    EXPECT_TRUE(ribbons->isPlaying());
    // Lets some particles appear, otherwise the count of zero after Hide would prove nothing.
    Seconds(0.5);
    ASSERT_GT(ribbons->particleCount(), 0);

    screen->Hide();
    EXPECT_FALSE(ribbons->isPlaying()) << "stopped within the call";
    EXPECT_EQ(ribbons->particleCount(), 0);
    // The ribbons stop inside Hide, but the object is checked for being inactive a frame later.
    Frames(1);
    EXPECT_FALSE(screen->gameObject().activeSelf());

    screen->Show();
    Seconds(0.05);
    EXPECT_FALSE(ribbons->isPlaying());
    Seconds(0.1);
    EXPECT_TRUE(ribbons->isPlaying()) << "the next Show starts them again 0.1 s after";
}

TEST_F(CompleteUITest, AHideWithinTheDelayKeepsTheRibbonsOff) {
    screen->Show();
    Seconds(0.05);
    screen->Hide();
    screen->SetAlpha(1); // even on a screen made visible again meanwhile
    // Goes well past the 0.1 s delay, so a start that Hide had not cancelled would show even
    // though the screen is opaque again.
    Seconds(0.3);
    EXPECT_FALSE(ribbons->isPlaying());
}

TEST_F(CompleteUITest, ScoreIsPlainDecimal) {
    // The values show that there is no digit grouping, so 12345 has no separator, and that a minus
    // sign is kept.
    for (auto [n, text] : {std::pair{0, "0"}, {12345, "12345"}, {-7, "-7"}}) {
        screen->SetScore(n);
        EXPECT_EQ(screen->scoreText->text(), text);
    }
}

} // namespace
