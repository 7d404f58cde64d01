/*
 * Checks the opacity fade of a screen by stepping frames and reading its alpha and active state
 * together. The fade writes through the screen, so the object is switched on by the first positive
 * alpha and off when zero is reached. Further tests cover the delay, the start value and the
 * fade's end when its screen is destroyed or its tweens are killed.
 */
#include <gtest/gtest.h>
#include "ScreenFixture.h"
#include "engine/tween/TweenManager.h"
#include "framework/ui/UIComponentExtensions.h"

using namespace engine;
using namespace Frameworks::UI::Components;

namespace {

class DOFadeTest : public ScreenFixture {
protected:
    bool Active(UIComponent* c) const { return c->gameObject().activeSelf(); }
};

// Even with no duration the value is written by the next tween step, so a caller still sees the
// old alpha and active state right after the call.
TEST_F(DOFadeTest, ZeroDurationLandsAtTheNextStepNotWithinTheCall) {
    CountingScreen* shown = MakeScreen("Shown", nullptr, true);
    UIComponentExtensions::DOFade(*shown, 0, 0);
    EXPECT_EQ(shown->alpha(), 1);
    EXPECT_TRUE(Active(shown));
    Frames(1);
    EXPECT_EQ(shown->alpha(), 0);
    EXPECT_FALSE(Active(shown));

    CountingScreen* hidden = MakeScreen("Hidden");
    UIComponentExtensions::DOFade(*hidden, 1, 0);
    EXPECT_FALSE(Active(hidden));
    Frames(1);
    EXPECT_EQ(hidden->alpha(), 1);
    EXPECT_TRUE(Active(hidden));
    EXPECT_EQ(hidden->creations, 1);
}

TEST_F(DOFadeTest, AFadeOutStaysActiveUntilItsLastStep) {
    CountingScreen* s = MakeScreen("S", nullptr, true);
    UIComponentExtensions::DOFade(*s, 0, 0.5f);
    // 15 frames are 0.25 s, half of the fade. After 29 frames it is not yet zero, and the 3 that
    // follow pass the end at frame 30.
    Frames(15);
    EXPECT_NEAR(s->alpha(), 0.5f, 0.02f) << "linear";
    Frames(14);
    EXPECT_GT(s->alpha(), 0);
    EXPECT_TRUE(Active(s));
    Frames(3);
    EXPECT_EQ(s->alpha(), 0);
    EXPECT_FALSE(Active(s));
}

TEST_F(DOFadeTest, AFadeInStartsFromTheAlphaAtItsStartAndActivatesAtOnce) {
    CountingScreen* s = MakeScreen("S");
    Tween t = UIComponentExtensions::DOFade(*s, 1, 1);
    t.SetDelay(0.5f);
    s->canvasGroup->alpha = 0.5f; // read when the fade starts, after its delay
    // 25 frames are about 0.42 s, still within the delay. After 33 frames the fade has run for
    // about 0.05 s of its 1 s, so from 0.5 it has reached roughly 0.525; a start from 0 would fail
    // the check.
    Frames(25);
    EXPECT_FALSE(Active(s)) << "nothing is written during the delay";
    Frames(8);
    EXPECT_TRUE(Active(s));
    EXPECT_GT(s->alpha(), 0.5f);
    EXPECT_LT(s->alpha(), 0.56f);
}

TEST_F(DOFadeTest, TheFadeIsOwnedByItsScreen) {
    CountingScreen* s = MakeScreen("S", nullptr, true);
    UIComponentExtensions::DOFade(*s, 0, 1);
    Frames(5);
    // KillOf returns how many tweens it ended, so 1 shows that the fade is registered under the
    // screen itself.
    EXPECT_EQ(world->tweens().KillOf(*s), 1);
    const float at = s->alpha();
    Frames(10);
    EXPECT_EQ(s->alpha(), at);

    UIComponentExtensions::DOFade(*s, 0, 1);
    Frames(2);
    world->Destroy(&s->gameObject());
    Frames(3);
    EXPECT_EQ(world->tweens().ActiveTweenCount(), 0) << "the fade died with its screen";
    EXPECT_TRUE(errors.empty());
}

} // namespace
