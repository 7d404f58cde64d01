/*
 * Checks the timed change of a holder's brightness, which shows up inversely as the opacity of its
 * full-screen cover. The scene is built by hand with the cover, the blocker and a holder that
 * starts black. The tests then step frames and compare brightness with cover alpha, or kill the
 * tween through the holder.
 */
#include <gtest/gtest.h>
#include "support/CanvasFixture.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/CanvasGroup.h"
#include "framework/ui/UIHolderBase.h"
#include "framework/ui/UIHolderBaseExtension.h"

using namespace engine;
using namespace Frameworks::UI::Components;

namespace {

class DoBrightnessTest : public CanvasFixture {
protected:
    void SetUp() override {
        CanvasFixture::SetUp();
        GameObject* canvas = MakeCanvas();
        GameObject* f = MakeImage("Fader", canvas, Stretch());
        fader = f->AddComponent<FaderUI>();
        fader->canvasGroup = f->AddComponent<CanvasGroup>();
        GameObject* b = MakeImage("Blocker", canvas, Stretch());
        GameObject* h = GameObject::Create("Holder", canvas);
        // The holder object is inactive while its component is added, so its creation step waits
        // for SetActive(true) and finds the cover, the blocker and startWithBlack already set.
        h->SetActive(false);
        holder = h->AddComponent<UIHolderBase>();
        holder->faderUI = fader;
        holder->blockerUI = b->AddComponent<BlockerUI>();
        holder->startWithBlack = true;
        h->SetActive(true);
    }
    FaderUI* fader = nullptr;
    UIHolderBase* holder = nullptr;
};

TEST_F(DoBrightnessTest, BrightensLinearlyUnderTheHolder) {
    ASSERT_EQ(holder->brightness(), 0);
    UIHolderBaseExtension::DoBrightness(*holder, 1, 0.5f);
    // 15 frames are half of the 0.5 s, so brightness and cover alpha meet at 0.5. The 20 frames
    // after that run past the end at frame 30.
    Frames(15);
    EXPECT_NEAR(holder->brightness(), 0.5f, 0.02f);
    EXPECT_NEAR(fader->alpha(), 0.5f, 0.02f);
    Frames(20);
    EXPECT_EQ(holder->brightness(), 1);
    EXPECT_EQ(fader->alpha(), 0);
}

TEST_F(DoBrightnessTest, KilledWithItsHolder) {
    UIHolderBaseExtension::DoBrightness(*holder, 1, 0.5f);
    Frames(3);
    // The tween belongs to the holder, not to the cover whose alpha it changes in effect.
    EXPECT_EQ(world->tweens().KillOf(*holder), 1);
    const float at = holder->brightness();
    Frames(10);
    EXPECT_EQ(holder->brightness(), at);
}

} // namespace
