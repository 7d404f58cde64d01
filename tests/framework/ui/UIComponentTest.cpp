/*
 * Pins down how a screen's opacity, active state and visibility depend on each other, and what
 * closing it notifies. Writing the alpha also switches the object on or off, which in turn
 * triggers the creation step of a screen that starts hidden. Visibility is read back from the
 * canvas group, so the group has to be set before any of these calls.
 */
#include <gtest/gtest.h>
#include "ScreenFixture.h"

using namespace engine;
using namespace Frameworks::UI::Components;

namespace {

// Starts each test with one screen that is already shown; tests that need a hidden one make their
// own.
class UIComponentTest : public ScreenFixture {
protected:
    void SetUp() override {
        ScreenFixture::SetUp();
        screen = MakeScreen("Home", nullptr, true);
    }
    bool Active() const { return screen->gameObject().activeSelf(); }
    CountingScreen* screen = nullptr;
};

TEST_F(UIComponentTest, AnyPositiveAlphaIsActiveAndExactlyZeroIsNot) {
    screen->SetAlpha(0.001f);
    EXPECT_TRUE(Active());
    EXPECT_FLOAT_EQ(screen->alpha(), 0.001f);
    screen->SetAlpha(0);
    EXPECT_FALSE(Active());
    EXPECT_EQ(screen->canvasGroup->alpha, 0);
    screen->SetAlpha(0.5f);
    EXPECT_TRUE(Active());
    screen->SetAlpha(-0.2f);
    EXPECT_FALSE(Active()) << "below zero counts as zero";
}

TEST_F(UIComponentTest, AScreenFirstShownRunsItsCreationStepThen) {
    // Made without the shown flag, so it stays inactive and its creation step waits for the first
    // positive alpha.
    CountingScreen* late = MakeScreen("Late");
    EXPECT_EQ(late->creations, 0);
    late->SetAlpha(0.5f);
    EXPECT_TRUE(late->gameObject().activeSelf());
    EXPECT_EQ(late->creations, 1);
}

TEST_F(UIComponentTest, VisibleMeansAlmostOpaque) {
    struct Case {
        float alpha;
        bool visible;
    };
    // The limit itself is excluded: 0.99 is not visible, 0.995 is. The alpha is written straight
    // to the group, so only the reading is tested and the active state is left out of it.
    for (const Case c : {Case{0.995f, true}, Case{0.98f, false}, Case{0.99f, false}, Case{1, true}, Case{0, false}}) {
        screen->canvasGroup->alpha = c.alpha;
        EXPECT_EQ(screen->visible(), c.visible) << "alpha " << c.alpha;
    }
    screen->SetVisible(false);
    EXPECT_EQ(screen->alpha(), 0);
    EXPECT_FALSE(Active());
    screen->SetVisible(true);
    EXPECT_EQ(screen->alpha(), 1);
    EXPECT_TRUE(Active());
}

TEST_F(UIComponentTest, XAndYWriteOneLocalCoordinate) {
    screen->transform().SetLocalPosition({1, 2, 3});
    screen->SetX(40);
    EXPECT_EQ(screen->transform().localPosition(), Vector3(40, 2, 3));
    screen->SetY(-7);
    EXPECT_EQ(screen->transform().localPosition(), Vector3(40, -7, 3));
    EXPECT_EQ(screen->x(), 40);
    EXPECT_EQ(screen->y(), -7);
}

TEST_F(UIComponentTest, OnlyTheBaseHideNotifiesOnClosed) {
    UIComponent* plain = MakeScreen<UIComponent>("Plain", nullptr, true);
    // With an empty listener list the call must simply return.
    plain->Hide(); // nobody listening: nothing happens
    int closed = 0;
    plain->OnClosed.Add([&] { ++closed; });
    plain->OnClosed.Add([&] { ++closed; });
    plain->Hide();
    EXPECT_EQ(closed, 2);
    EXPECT_TRUE(plain->gameObject().activeSelf()) << "Hide itself changes no opacity";

    screen->OnClosed.Add([&] { ++closed; });
    // CountingScreen overrides Hide and counts the call without going to the base, so closed stays
    // at 2 although a listener was added.
    screen->Hide();
    EXPECT_EQ(screen->hides, 1);
    EXPECT_EQ(closed, 2) << "an override that skips the base notifies nobody";
}

// Reading and writing both go through the group, and both raise instead of quietly doing nothing.
TEST_F(UIComponentTest, AMissingCanvasGroupIsARaisedError) {
    screen->canvasGroup = nullptr;
    EXPECT_THROW(screen->SetAlpha(1), NullReferenceError);
    EXPECT_THROW(screen->visible(), NullReferenceError);
}

} // namespace
