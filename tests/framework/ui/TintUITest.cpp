/*
 * Checks TintUI's Blink, a flash that starts at the given opacity and fades to nothing. Tints come
 * from MakeScreen inactive and at alpha 0, so Blink has to activate the object itself, and it
 * switches it off again at the end.
 */
#include <gtest/gtest.h>
#include "ScreenFixture.h"
#include "engine/ui/Image.h"
#include "framework/ui/TintUI.h"

using namespace engine;
using namespace Frameworks::UI::Components;

namespace {

class TintUITest : public ScreenFixture {};

TEST_F(TintUITest, BlinkShowsAtOnceAndEndsHiddenAndInactive) {
    TintUI* tint = MakeScreen<TintUI>("Tint");
    auto* image = tint->gameObject().AddComponent<Image>();
    tint->Blink({1, 1, 1, 1}, 0.6f, 0.5f);
    EXPECT_TRUE(tint->gameObject().activeSelf());
    EXPECT_FLOAT_EQ(tint->alpha(), 0.6f);
    EXPECT_EQ(image->color, Color(1, 1, 1, 1));
    // Fifteen frames of 1/60 s are half of the 0.5 s fade, so 0.6 has dropped to 0.3. The 20
    // frames after that run past the end.
    Frames(15);
    EXPECT_NEAR(tint->alpha(), 0.3f, 0.02f);
    EXPECT_TRUE(tint->gameObject().activeSelf());
    Frames(20);
    EXPECT_EQ(tint->alpha(), 0);
    EXPECT_FALSE(tint->gameObject().activeSelf());
}

TEST_F(TintUITest, TheColoursAlphaMultipliesWithTheTintsOpacity) {
    TintUI* tint = MakeScreen<TintUI>("Tint");
    auto* image = tint->gameObject().AddComponent<Image>();
    // The colour's alpha stays on the image and the opacity on the group: 0.5 * 0.6 = 0.3.
    tint->Blink({1, 0, 0, 0.5f}, 0.6f, 1);
    EXPECT_FLOAT_EQ(image->EffectiveColor().a, 0.3f);
}

// The image is required only when Blink is called; making the tint without one is accepted.
TEST_F(TintUITest, ATintWithoutImageRaisesAnError) {
    TintUI* tint = MakeScreen<TintUI>("Tint");
    EXPECT_THROW(tint->Blink(Color::White(), 0.6f, 0.5f), NullReferenceError);
}

} // namespace
