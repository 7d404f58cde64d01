/*
 * Taps a button through a real canvas while a full-screen BlockerUI is switched on and off above
 * it. The blocker works through its object's active state alone, so the tests read activeSelf for
 * the state and the button's press count for the effect. Each tap also samples the raw pointer,
 * which the blocker must leave untouched.
 */
#include <gtest/gtest.h>
#include <vector>
#include "support/CanvasFixture.h"
#include "engine/input/InputEvent.h"
#include "engine/ui/IPointerDownHandler.h"
#include "framework/ui/BlockerUI.h"

using namespace engine;
using namespace Frameworks::UI::Components;

namespace {

class PressCounter : public Behaviour, public IPointerDownHandler {
public:
    int presses = 0;
    void OnPointerDown(const PointerEventData&) override { ++presses; }
};

class BlockerUITest : public CanvasFixture {
protected:
    void SetUp() override {
        CanvasFixture::SetUp();
        canvas = MakeCanvas();
        button = MakeImage("Button", canvas, Centered({300, 120}))->AddComponent<PressCounter>();
    }
    // Call it after SetUp has made the button, since the blocker has to lie over it under the same
    // canvas. With startActive false the object is switched off before the component is added,
    // which leaves the blocker uncreated.
    BlockerUI* MakeBlocker(bool startActive) {
        GameObject* g = MakeImage("Blocker", canvas, Stretch());
        // A fully transparent image still catches presses, so the blocker needs no visible colour.
        g->GetComponent<Image>()->color = Color::Clear();
        if (!startActive) g->SetActive(false);
        return g->AddComponent<BlockerUI>();
    }
    // Presses at (540, 1170), the middle of a 1080 x 2340 screen, where the button is centred.
    // Down and up get a frame each, and rawPressed is read between them because pressedThisFrame
    // holds for the press frame only.
    void Tap() {
        world->PushEvent(InputEvent{0, InputEvent::Type::Down, 540, 1170, {}});
        Frames(1);
        rawPressed = world->pointer().pressedThisFrame;
        world->PushEvent(InputEvent{0, InputEvent::Type::Up, 540, 1170, {}});
        Frames(1);
    }
    GameObject* canvas = nullptr;
    PressCounter* button = nullptr;
    bool rawPressed = false;
};

TEST_F(BlockerUITest, StartsSwitchedOffAndSwitchesOnlyItsObject) {
    BlockerUI* blocker = MakeBlocker(true);
    EXPECT_FALSE(blocker->gameObject().activeSelf());
    blocker->Block();
    blocker->Block();
    EXPECT_TRUE(blocker->gameObject().activeSelf());
    blocker->Unblock();
    blocker->Unblock();
    EXPECT_FALSE(blocker->gameObject().activeSelf());
    blocker->Block();
    EXPECT_TRUE(blocker->gameObject().activeSelf());
}

// Activating the object runs the creation step, and that step switches the object off, as the test
// above shows. Block must therefore still end with the object active.
TEST_F(BlockerUITest, AFirstBlockOfANeverCreatedBlockerHolds) {
    BlockerUI* blocker = MakeBlocker(false);
    EXPECT_FALSE(blocker->IsCreated());
    blocker->Block();
    EXPECT_TRUE(blocker->IsCreated());
    EXPECT_TRUE(blocker->gameObject().activeSelf()) << "its creation inside Block must not undo the block";
}

TEST_F(BlockerUITest, BlocksCanvasPressesButNotTheRawPointer) {
    BlockerUI* blocker = MakeBlocker(true);
    Tap();
    EXPECT_EQ(button->presses, 1);
    blocker->Block();
    Tap();
    EXPECT_EQ(button->presses, 1) << "the blocker catches the press";
    EXPECT_TRUE(rawPressed) << "the game's own pointer input still sees it";
    blocker->Unblock();
    Tap();
    EXPECT_EQ(button->presses, 2);
}

} // namespace
