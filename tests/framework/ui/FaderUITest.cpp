/*
 * Drives a full-screen FaderUI through its canvas group. The names describe the scene behind the
 * fader: FadeOut raises the alpha to 1 and FadeIn lowers it to 0. Fades run as tweens in the
 * world's tween manager, so their progress shows only after frames have run.
 */
#include <gtest/gtest.h>
#include "support/CanvasFixture.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/CanvasGroup.h"
#include "framework/ui/FaderUI.h"

using namespace engine;
using namespace Frameworks::UI::Components;

namespace {

class FaderUITest : public CanvasFixture {
protected:
    void SetUp() override {
        CanvasFixture::SetUp();
        GameObject* g = MakeImage("Fader", MakeCanvas(), Stretch());
        group = g->AddComponent<CanvasGroup>();
        fader = g->AddComponent<FaderUI>();
        fader->canvasGroup = group;
    }
    CanvasGroup* group = nullptr;
    FaderUI* fader = nullptr;
};

// Half opacity itself counts as visible. Hiding sets the alpha to 0 but leaves the object active.
TEST_F(FaderUITest, VisibleFromHalfOpacityAndAlphaNeverTouchesActivity) {
    struct Case {
        float alpha;
        bool visible;
    };
    for (const Case c : {Case{0.5f, true}, Case{0.49f, false}, Case{1, true}, Case{0, false}}) {
        fader->SetAlpha(c.alpha);
        EXPECT_EQ(fader->visible(), c.visible) << "alpha " << c.alpha;
        EXPECT_TRUE(fader->gameObject().activeSelf());
    }
    fader->SetVisible(true);
    EXPECT_EQ(group->alpha, 1);
    fader->SetVisible(false);
    EXPECT_EQ(group->alpha, 0);
    EXPECT_TRUE(fader->gameObject().activeSelf());
}

TEST_F(FaderUITest, FadesAreLinearAndHaveNoOwner) {
    fader->SetAlpha(0);
    fader->FadeOut(0.2f);
    // Six frames of 1/60 s are 0.1 s, half of the 0.2 s fade, so a linear fade stands near 0.5.
    Frames(6);
    EXPECT_NEAR(fader->alpha(), 0.5f, 0.03f);
    // KillOf finds nothing to stop under the fader or its group, so the fade goes on and reaches 1
    // in the frames below.
    EXPECT_EQ(world->tweens().KillOf(*fader), 0);
    EXPECT_EQ(world->tweens().KillOf(*group), 0);
    Frames(8);
    EXPECT_EQ(fader->alpha(), 1);

    fader->FadeIn(0);
    EXPECT_EQ(fader->alpha(), 1) << "a zero-length fade lands at the next step";
    Frames(1);
    EXPECT_EQ(fader->alpha(), 0);
}

TEST_F(FaderUITest, AFadeDiesWithItsCanvasGroup) {
    fader->FadeOut(1);
    Frames(2);
    // The fade has most of its second left here, so it must end because its target is gone, and do
    // so without logging an error.
    world->Destroy(group);
    Frames(3);
    EXPECT_EQ(world->tweens().ActiveTweenCount(), 0);
    EXPECT_TRUE(errors.empty());
}

} // namespace
