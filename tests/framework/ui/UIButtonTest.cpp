/*
 * Drives a button through queued pointer events and checks which callbacks fire, what happens to
 * its scale and which sound is requested. Each pointer helper pushes one event and then runs one
 * frame, so a press, a move and a release fall in successive frames and the counters can be read
 * straight after each call. The parameterised cases probe the distance and time limits of a click.
 * The plain tests cover leaving the button, disabling it, scale feedback and sound.
 */
#include <gtest/gtest.h>
#include <string>
#include <vector>
#include "support/CanvasFixture.h"
#include "support/RecordingSounds.h"
#include "engine/input/InputEvent.h"
#include "engine/tween/TweenManager.h"
#include "framework/ui/UIButton.h"

using namespace engine;
using Frameworks::UI::Utils::UIButton;

namespace {

// A 400 x 400 button at the screen centre (540, 1170) over a full-screen
// background, with counters on its three callback lists.
class UIButtonTest : public CanvasFixture {
protected:
    void SetUp() override {
        CanvasFixture::SetUp();
        canvas = MakeCanvas();
        MakeImage("Background", canvas, Stretch());
        buttonObject = MakeImage("Button", canvas, Centered({400, 400}));
        button = buttonObject->AddComponent<UIButton>();
        button->OnButtonDowned.Add([this] { ++downs; });
        button->OnButtonUped.Add([this] { ++ups; });
        button->OnButtonClicked.Add([this] { ++clicks; });
    }
    // Only queues the event. Down, MoveTo and Up run a frame after it, so the button has reacted
    // by the time they return.
    void Push(InputEvent::Type type, float x = 0, float y = 0) { world->PushEvent(InputEvent{0, type, x, y, {}}); }
    void Down(float x, float y) {
        Push(InputEvent::Type::Down, x, y);
        Frames(1);
    }
    void MoveTo(float x, float y) {
        Push(InputEvent::Type::Move, x, y);
        Frames(1);
    }
    void Up(float x, float y) {
        Push(InputEvent::Type::Up, x, y);
        Frames(1);
    }

    // The button spans x 340 to 740 and y 970 to 1370 around this point, so (100, 100) hits the
    // background and CX + 300 = 840 lies 100 past the right edge.
    static constexpr float CX = 540, CY = 1170;
    GameObject* canvas = nullptr;
    GameObject* buttonObject = nullptr;
    UIButton* button = nullptr;
    int downs = 0, ups = 0, clicks = 0;
};

// One press at the centre and its release: the offset of the release point, the extra frames held
// and whether a click is expected.
struct ReleaseCase {
    const char* name;
    float dx, dy;
    int framesHeld;
    bool click;
};

class UIButtonReleaseTest : public UIButtonTest, public ::testing::WithParamInterface<ReleaseCase> {};

TEST_P(UIButtonReleaseTest, AClickNeedsAShortNearlyStillPress) {
    const ReleaseCase& c = GetParam();
    Down(CX, CY);
    EXPECT_EQ(downs, 1);
    EXPECT_TRUE(button->isDowned);
    // 23 frames give 24 / 60 = 0.4 s, which still clicks; 35 give 36 / 60 = 0.6 s, which does not.
    Frames(c.framesHeld);
    Up(CX + c.dx, CY + c.dy);
    EXPECT_FALSE(button->isDowned);
    EXPECT_EQ(clicks, c.click ? 1 : 0);
    EXPECT_EQ(ups, c.click ? 1 : 0) << "a refused release notifies nothing";
}

// The release frame itself adds no time before the release is seen, so a
// press held for n frames after the down frame has (n + 1) / 60 s behind it.
INSTANTIATE_TEST_SUITE_P(Cases, UIButtonReleaseTest,
                         ::testing::Values(ReleaseCase{"Still", 0, 0, 0, true}, ReleaseCase{"Moved49", 49, 0, 0, true},
                                           ReleaseCase{"Moved51", 51, 0, 0, false},
                                           ReleaseCase{"Diagonal49", -34.6f, 34.6f, 0, true},
                                           ReleaseCase{"Diagonal51", 36.1f, -36.1f, 0, false},
                                           ReleaseCase{"HeldFor0_4s", 0, 0, 23, true},
                                           ReleaseCase{"HeldFor0_6s", 0, 0, 35, false}),
                         [](const ::testing::TestParamInfo<ReleaseCase>& p) { return std::string(p.param.name); });

TEST_F(UIButtonTest, ExitNotifiesUpEvenWithoutAPressAndCancelsAPress) {
    Down(100, 100); // on the background: the button is not pressed
    MoveTo(CX, CY);
    MoveTo(100, 100);
    EXPECT_EQ(ups, 1) << "leaving the enabled button notifies OnButtonUped";
    EXPECT_EQ(downs, 0);
    Up(100, 100);

    Down(CX, CY);
    // The press ends here, at the exit, with an up notification. The release back at the centre
    // then finds no press to complete.
    MoveTo(CX + 300, CY); // off the button
    EXPECT_FALSE(button->isDowned);
    EXPECT_EQ(ups, 2);
    Up(CX, CY);
    EXPECT_EQ(clicks, 0) << "a press that left the button never becomes a click";
}

TEST_F(UIButtonTest, ADisabledButtonIgnoresEverythingButKeepsAPressInProgress) {
    Down(CX, CY);
    // Disabling in mid-press freezes isDowned at true, since neither the exit nor the release is
    // handled.
    button->SetButtonEnabled(false);
    MoveTo(CX + 300, CY);
    Up(CX, CY);
    EXPECT_TRUE(button->isDowned) << "exits and releases are ignored while disabled";
    EXPECT_EQ(ups + clicks, 0);

    // Cleared by hand because no event did so while the button was disabled. The next press can
    // then show that a disabled button does not set it again.
    button->isDowned = false;
    Down(CX, CY);
    Up(CX, CY);
    EXPECT_EQ(downs, 1) << "only the press before disabling";
    EXPECT_FALSE(button->isDowned);
}

TEST_F(UIButtonTest, ScaleFeedbackReturnsToTheScaleCapturedAtTheFirstPress) {
    button->defaultBehaviour = UIButton::UIButtonBehaviour::Scale;
    // Set before the first press, because that is when originScale is taken.
    buttonObject->transform().SetLocalScale({2, 2, 2});
    float scaleAtClick = 0;
    // Read inside the callback to show that the shrink is already applied when listeners run: 0.8
    // x 2 = 1.6.
    button->OnButtonClicked.Add([&] { scaleAtClick = buttonObject->transform().localScale().x; });
    Down(CX, CY);
    buttonObject->transform().SetLocalScale({3, 3, 3}); // later changes are not taken in
    Up(CX, CY);
    EXPECT_EQ(clicks, 1);
    EXPECT_FLOAT_EQ(scaleAtClick, 1.6f) << "0.8 of the captured scale at once";
    // After 0.1 s the scale is on its way from 1.6 back to 2, and by 0.25 s it has arrived. It
    // ends at the captured 2, not at the 3 written during the press.
    Seconds(0.1);
    const float mid = buttonObject->transform().localScale().x;
    EXPECT_GT(mid, 1.6f);
    EXPECT_LT(mid, 2.0f);
    Seconds(0.15);
    EXPECT_FLOAT_EQ(buttonObject->transform().localScale().x, 2.0f);
    EXPECT_EQ(button->originScale, (Vector3{2, 2, 2}));
}

TEST_F(UIButtonTest, WithoutFeedbackAClickLeavesTheScaleAlone) {
    buttonObject->transform().SetLocalScale({1.5f, 1.5f, 1.5f});
    Down(CX, CY);
    Up(CX, CY);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(buttonObject->transform().localScale(), (Vector3{1.5f, 1.5f, 1.5f}));
    // No tween may be left either, as one would go on writing the scale after the click.
    EXPECT_EQ(world->tweens().ActiveTweenCount(), 0);
}

TEST_F(UIButtonTest, AClickPlaysItsSoundWithoutDuplicatesBeforeTheCallbacks) {
    auto* sounds = GameObject::Create("Sounds")->AddComponent<RecordingSounds>();
    button->sound = "Button";
    std::size_t playsAtClick = 0;
    // Counts the plays at callback time. A value of 1 below proves that the sound was requested
    // before the listeners ran; 0 would mean the reverse order.
    button->OnButtonClicked.Add([&] { playsAtClick = sounds->plays.size(); });
    Down(CX, CY);
    Up(CX, CY);
    ASSERT_EQ(sounds->plays.size(), 1u);
    EXPECT_EQ(sounds->plays[0].name, "Button");
    EXPECT_EQ(sounds->plays[0].volume, 1);
    EXPECT_EQ(sounds->plays[0].pitch, 1);
    EXPECT_TRUE(sounds->plays[0].preventDuplicate);
    EXPECT_EQ(playsAtClick, 1u);

    Down(CX, CY);
    // A 60 unit move is beyond the click distance, so the play count must stay at 1.
    Up(CX + 60, CY);
    EXPECT_EQ(sounds->plays.size(), 1u) << "no sound for a refused release";
}

// This scene gets no sound component, so the lookup fails. The failure must end in a log line and
// not keep OnButtonClicked from firing.
TEST_F(UIButtonTest, AMissingSoundManagerIsLoggedAndTheClickStillHappens) {
    button->sound = "Button";
    Down(CX, CY);
    Up(CX, CY);
    EXPECT_EQ(clicks, 1);
    EXPECT_TRUE(Logged("[UIButton] No SoundManager in the scene to play 'Button'."));
}

} // namespace
