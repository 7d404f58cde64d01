/*
 * Runs UI tweens over counted frames and checks the values in mid-flight, at the end and after the
 * animated component is gone. Creating a tween changes nothing yet; the frames that follow move
 * the value.
 */
#include <gtest/gtest.h>
#include "support/CanvasFixture.h"
#include "engine/tween/Ease.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/UiTweens.h"

using namespace engine;

namespace {

class UiTweensTest : public CanvasFixture {
protected:
    void SetUp() override {
        CanvasFixture::SetUp();
        hand = MakeImage("Hand", MakeCanvas(), Centered({100, 100}));
    }
    GameObject* hand = nullptr;
};

TEST_F(UiTweensTest, AnchoredPositionsMoveTheRectOverTheDuration) {
    UiTweens::AnchorPosX(RT(hand), -150, 1).SetEase(Ease::Linear);
    // Thirty frames are half of the one-second tween, so x is near -150 / 2 = -75. The 40 after
    // that overrun the end, and x must stay exactly at the target.
    Frames(30);
    EXPECT_NEAR(RT(hand).anchoredPosition().x, -75, 1.0f);
    EXPECT_NEAR(RT(hand).screenCenter().x, 540 - 75, 1.0f) << "the Transform follows";
    Frames(40);
    EXPECT_FLOAT_EQ(RT(hand).anchoredPosition().x, -150);
    EXPECT_FLOAT_EQ(RT(hand).anchoredPosition().y, 0);
}

TEST_F(UiTweensTest, AZeroLengthTweenLandsAtTheNextStep) {
    auto* group = hand->AddComponent<CanvasGroup>();
    UiTweens::Fade(*group, 0.25f, 0);
    EXPECT_EQ(group->alpha, 1) << "nothing moves in the creating call";
    Frames(1);
    EXPECT_EQ(group->alpha, 0.25f);
}

TEST_F(UiTweensTest, ColoursAndFillsReachTheirEnds) {
    auto* image = hand->GetComponent<Image>();
    image->type = Image::Type::Filled;
    image->SetFillAmount(0);
    UiTweens::FillAmount(*image, 1, 0.5f);
    UiTweens::ColorTo(*image, Color::Red(), 0.5f);
    Frames(40);
    EXPECT_EQ(image->fillAmount(), 1);
    EXPECT_EQ(image->color, Color::Red());
    // Faded as a Graphic, the image loses the alpha of its own colour; no CanvasGroup takes part.
    UiTweens::Fade(static_cast<Graphic&>(*image), 0, 0.5f);
    Frames(40);
    EXPECT_EQ(image->color.a, 0);
}

TEST_F(UiTweensTest, ATweenDiesWithTheComponentItAnimates) {
    auto* group = hand->AddComponent<CanvasGroup>();
    Tween t = UiTweens::Fade(*group, 0, 1);
    Frames(5);
    // Destroyed early in a one-second fade, so the tween still had frames to run and must end
    // without an error.
    world->Destroy(group);
    Frames(2);
    EXPECT_FALSE(t.IsActive());
    EXPECT_TRUE(errors.empty());
}

} // namespace
