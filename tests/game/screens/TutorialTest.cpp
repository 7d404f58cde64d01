/*
 * Checks when the Tutorial component shows and hides a hint, and how the tap, draw, drag and slide
 * variants animate across those calls. MakeHint builds an inactive hint with a canvas group, a
 * Tutorial and one variant; a test then links the parts it needs, activates the object and steps
 * time. Tutorial passes Show and Hide on to its variant and consults the controller's state on a
 * press. The expected positions depend on the time since creation or the last Show, so the order
 * and length of the steps matter.
 */
#include <gtest/gtest.h>
#include "ScreensFixture.h"
#include "engine/render/TrailRenderer.h"
#include "engine/tween/TweenManager.h"
#include "game/GameController.h"
#include "game/screens/Tutorial.h"
#include "game/screens/TutorialDraw.h"
#include "game/screens/TutorialDrag.h"
#include "game/screens/TutorialSlide.h"
#include "game/screens/TutorialTap.h"

using namespace engine;

namespace {

// Counts the calls Tutorial forwards.
class CountingVariant : public TutorialBase {
public:
    int shows = 0, hides = 0;
    void Show() override { ++shows; }
    void Hide() override { ++hides; }
};

// A hint object with a canvas group and an animation variant; the controller
// exists only as the Instance whose state the hint reads.
class TutorialTest : public ScreensFixture {
protected:
    void SetUp() override {
        ScreensFixture::SetUp();
        GameObject* c = GameObject::Create("GameController");
        // Added to an inactive object, so that a bare controller without its game set-up can
        // serve; Instance is therefore set by hand.
        c->SetActive(false);
        controller = c->AddComponent<GameController>();
        GameController::Instance = controller;
    }
    // Hands the object back through hint, still inactive, so the caller can set the hand, line or
    // trail before activation. Linking the variant to the Tutorial is left to the caller.
    template <class V>
    V* MakeHint(GameObject*& hint) {
        hint = MakeRect("Tutorial", canvas, Stretch());
        hint->SetActive(false);
        group = hint->AddComponent<CanvasGroup>();
        tutorial = hint->AddComponent<Tutorial>();
        tutorial->canvasGroup = group;
        return hint->AddComponent<V>();
    }
    // Leaves the pointer down until Release, so a press can last over several frames.
    void Press() {
        Push(InputEvent::Type::Down, {540, 1000});
        Frames(1);
    }
    void Release() {
        Push(InputEvent::Type::Up, {540, 1000});
        Frames(1);
    }

    GameController* controller = nullptr;
    Tutorial* tutorial = nullptr;
    CanvasGroup* group = nullptr;
};

TEST_F(TutorialTest, HiddenAtTheFirstFrameAndOnTheFirstPressWhilePlayingOnly) {
    GameObject* hint = nullptr;
    auto* variant = MakeHint<CountingVariant>(hint);
    tutorial->tutorial = variant;
    hint->SetActive(true);
    Frames(1);
    EXPECT_EQ(group->alpha, 0);
    EXPECT_EQ(variant->hides, 1);

    controller->state = GameController::State::Home;
    tutorial->Show();
    EXPECT_EQ(group->alpha, 1);
    EXPECT_EQ(variant->shows, 1);
    Press();
    Frames(2);
    EXPECT_EQ(group->alpha, 1) << "a press on the home screen leaves the hint";
    // The pointer must come up before the state changes, or the held press would hide the hint
    // during the check for no press.
    Release();

    controller->state = GameController::State::Playing;
    Frames(3);
    EXPECT_EQ(group->alpha, 1) << "no press, no hide";
    Press();
    EXPECT_EQ(group->alpha, 0);
    // Read after the frame of the press, so the two held frames alone account for the 2 further
    // calls.
    const int hides = variant->hides;
    Frames(2);
    EXPECT_EQ(variant->hides, hides + 2) << "the check repeats every frame the press lasts";
}

TEST_F(TutorialTest, WithoutAControllerAPressHidesNothing) {
    GameController::Instance = nullptr;
    GameObject* hint = nullptr;
    // The variant is left unlinked, so Show also has to work without one.
    MakeHint<CountingVariant>(hint);
    hint->SetActive(true);
    Frames(1);
    tutorial->Show();
    Press();
    EXPECT_EQ(group->alpha, 1);
    EXPECT_TRUE(errors.empty());
}

TEST_F(TutorialTest, ShowingTheTapHintLeavesItsAnimationAlone) {
    GameObject* hint = nullptr;
    auto* tap = MakeHint<TutorialTap>(hint);
    tap->hand = MakeImage("Hand", hint, Centered({100, 100}))->GetComponent<Image>();
    tutorial->tutorial = tap;
    hint->SetActive(true);
    Seconds(0.3);
    const float before = tap->hand->transform().localScale().x;
    EXPECT_GT(before, 1.2f) << "the tap runs from creation, shown or not";
    // No frame passes between the two readings of the scale, so a difference could only come from
    // Show itself.
    tutorial->Show();
    EXPECT_FLOAT_EQ(tap->hand->transform().localScale().x, before);
    EXPECT_EQ(group->alpha, 1);
    Seconds(0.5); // 0.8 s: resting at 1.5
    EXPECT_FLOAT_EQ(tap->hand->transform().localScale().x, 1.5f);
    // 0.3 + 0.5 + 0.15 = 0.95 s, which is 0.05 s into the second cycle.
    Seconds(0.15); // the 0.9 s cycle begins again from the start values
    EXPECT_LT(tap->hand->transform().localScale().x, 1.2f);
}

TEST_F(TutorialTest, ShowingTheDrawHintTwiceStartsFromTheFirstPointEachTime) {
    GameObject* hint = nullptr;
    auto* draw = MakeHint<TutorialDraw>(hint);
    GameObject* hand = MakeImage("Hand", hint, Centered({100, 100}));
    draw->hand = hand->GetComponent<Image>();
    draw->line = MakeImage("Line", hint, Centered({400, 20}))->GetComponent<Image>();
    // The hint animates the fill amount, which needs an image of the Filled type to be visible.
    draw->line->type = Image::Type::Filled;
    draw->line->SetFillAmount(0);
    tutorial->tutorial = draw;
    hint->SetActive(true);
    auto* rt = hand->GetComponent<RectTransform>();
    // Still on the first leg, which runs left from x 57 at a constant y of -216.
    Seconds(0.05);
    EXPECT_NEAR(rt->anchoredPosition().y, -216, 1e-3);
    EXPECT_LT(rt->anchoredPosition().x, 57);
    Seconds(0.9); // on the way from (-136, 113) to (246, 113)
    EXPECT_NEAR(rt->anchoredPosition().y, 113, 1e-3);
    // The second round interrupts the cycle begun by the first about 0.4 s in, so it tells a
    // restart from a motion that simply carries on.
    for (int i = 0; i < 2; ++i) {
        tutorial->Show();
        EXPECT_EQ(draw->line->fillAmount(), 0) << "show " << i;
        Frames(1);
        EXPECT_NEAR(rt->anchoredPosition().y, -216, 1e-3) << "show " << i;
        // The leg covers 193 units, from 57 to -136, in 12 frames. One frame moves about 16.1 at
        // an even pace, so x may not drop below about 40.9.
        EXPECT_GT(rt->anchoredPosition().x, 57 - 193.0f / 12 - 1e-3) << "one frame of the first 0.2 s leg";
        EXPECT_LT(rt->anchoredPosition().x, 57);
        Seconds(0.4);
    }
    // The last round has already used one frame and 0.4 s, so subtracting the frame here gives 1.9
    // s since Show.
    Seconds(1.5 - 1.0 / 60); // 1.9 s into the cycle: the hand fading, the line full
    EXPECT_EQ(draw->line->fillAmount(), 1);
    EXPECT_LT(draw->hand->color.a, 0.5f);
    Seconds(0.2); // the next cycle starts from full alpha and an empty line again
    EXPECT_GT(draw->hand->color.a, 0.99f);
    EXPECT_LT(draw->line->fillAmount(), 0.2f);
}

TEST_F(TutorialTest, TheDragHintSwingsOneMotionAtATime) {
    GameObject* hint = nullptr;
    auto* drag = MakeHint<TutorialDrag>(hint);
    GameObject* hand = MakeImage("Hand", hint, Centered({100, 100}, {150, 0}));
    drag->hand = hand->GetComponent<RectTransform>();
    auto* trail = GameObject::Create("Trail", hint)->AddComponent<TrailRenderer>();
    drag->trailRenderer = trail;
    tutorial->tutorial = drag;
    hint->SetActive(true);
    Frames(1);
    EXPECT_FALSE(trail->enabled()) << "hidden at the first frame";
    // Taken before any Show, so tweens piled up by repeated showings would stand out against it.
    const int baseline = world->tweens().ActiveTweenCount();
    for (int level = 0; level < 5; ++level) {
        tutorial->Show();
        // 0.7 s leaves the hand between the two ends, so finding it at x 150 after the next Show
        // proves a reset.
        Seconds(0.7);
        tutorial->Hide();
    }
    // The count follows a Hide, so one swing still exists while hidden, but five showings have not
    // left five.
    EXPECT_EQ(world->tweens().ActiveTweenCount(), baseline + 1);
    tutorial->Show();
    EXPECT_TRUE(trail->enabled());
    EXPECT_FLOAT_EQ(drag->hand->anchoredPosition().x, 150) << "each showing swings from the resting place";
    // The extra half frame keeps rounding from leaving the hand one step short of the turning
    // point.
    Seconds(1.0 + 1.0 / 120);
    EXPECT_NEAR(drag->hand->anchoredPosition().x, -150, 1);
    Seconds(1.0);
    EXPECT_NEAR(drag->hand->anchoredPosition().x, 150, 1) << "yoyo";
    tutorial->Hide();
    EXPECT_FALSE(trail->enabled());
}

TEST_F(TutorialTest, TheSlideHintRunsFromCreationAndOnlyTogglesItsTrail) {
    GameObject* hint = nullptr;
    auto* slide = MakeHint<TutorialSlide>(hint);
    slide->hand = MakeImage("Hand", hint, Centered({100, 100}))->GetComponent<Image>();
    auto* trail = GameObject::Create("Trail", hint)->AddComponent<TrailRenderer>();
    slide->trailRenderer = trail;
    tutorial->tutorial = slide;
    hint->SetActive(true);
    Seconds(0.8 + 1.0 / 120);
    EXPECT_NEAR(slide->hand->rectTransform()->anchoredPosition().x, 200, 1);
    tutorial->Show();
    EXPECT_TRUE(trail->enabled());
    tutorial->Hide();
    EXPECT_FALSE(trail->enabled());
    // A hand stopped by Hide would still be near x 200 after this wait.
    Seconds(0.4);
    EXPECT_LT(slide->hand->rectTransform()->anchoredPosition().x, 190) << "hiding never stops the motion";
}

} // namespace
