/*
 * Feeds mouse, touch, visibility and key events of a page to the translator and checks the input
 * events that come out. Mouse and touch share one held pointer, so what a call gives depends on
 * the calls before it: a press takes the pointer, and its release or hiding the page frees it. An
 * Output lists its events in order with a count, and a count of 0 means the page event was
 * ignored.
 */
#include "engine/backends/web/WebEventTranslator.h"
#include <gtest/gtest.h>
#include <vector>

using engine::InputEvent;
using engine::WebEventTranslator;
using Type = InputEvent::Type;
using Touch = WebEventTranslator::Touch;

namespace {

// A phone's page: 390 x 844 CSS pixels drawn into 1170 x 2532 pixels.
class WebEventTranslatorTest : public ::testing::Test {
protected:
    // Both ratios are 3 (1170 / 390 and 2532 / 844), the factor behind the expected pixels in the
    // tests below.
    void SetUp() override { input.SetCanvas(390, 844, 1170, 2532); }

    static std::vector<Type> Types(const WebEventTranslator::Output& out) {
        std::vector<Type> types;
        for (int i = 0; i < out.count; ++i) types.push_back(out.events[static_cast<std::size_t>(i)].type);
        return types;
    }
    static InputEvent Only(const WebEventTranslator::Output& out) {
        // An ASSERT needs a function that returns void, so a wrong count is only reported here and
        // the first event is returned all the same.
        EXPECT_EQ(out.count, 1);
        return out.events[0];
    }

    WebEventTranslator input;
};

TEST_F(WebEventTranslatorTest, PagePointsBecomeCanvasPixelsFromTheBottomLeft) {
    struct Case {
        double x, y;
        float px, py;
    };
    // y is flipped after scaling: the point 100, 800 gives x = 100 * 3 = 300 and y = 2532 - 800 *
    // 3 = 132.
    const Case cases[] = {{0, 0, 0, 2532}, {390, 844, 1170, 0}, {195, 422, 585, 1266}, {100, 800, 300, 132}};
    for (const Case& c : cases) {
        const InputEvent down = Only(input.MouseDown(WebEventTranslator::MAIN_BUTTON, c.x, c.y, 1.5));
        EXPECT_EQ(down.type, Type::Down);
        EXPECT_FLOAT_EQ(down.x, c.px);
        EXPECT_FLOAT_EQ(down.y, c.py);
        EXPECT_DOUBLE_EQ(down.time, 1.5);
        // Released in each round, since a press while the pointer is held gives no event and the
        // next case would fail.
        EXPECT_EQ(Only(input.MouseUp(WebEventTranslator::MAIN_BUTTON, c.x, c.y, 1.6)).type, Type::Up);
    }
}

TEST_F(WebEventTranslatorTest, OnlyTheMainMouseButtonPressesAndOnlyAPressedOneReleases) {
    EXPECT_EQ(input.MouseDown(2, 10, 10, 0).count, 0);
    EXPECT_EQ(input.MouseUp(WebEventTranslator::MAIN_BUTTON, 10, 10, 0).count, 0);
    // A move gives an event with no button pressed, unlike a release.
    EXPECT_EQ(Only(input.MouseMove(10, 10, 0)).type, Type::Move);
    EXPECT_EQ(Only(input.MouseDown(WebEventTranslator::MAIN_BUTTON, 10, 10, 0)).type, Type::Down);
    EXPECT_EQ(input.MouseDown(WebEventTranslator::MAIN_BUTTON, 10, 10, 0).count, 0);
    EXPECT_EQ(input.MouseUp(2, 10, 10, 0).count, 0);
    EXPECT_TRUE(input.pointerHeld());
    EXPECT_EQ(Only(input.MouseUp(WebEventTranslator::MAIN_BUTTON, 10, 10, 0)).type, Type::Up);
    EXPECT_FALSE(input.pointerHeld());
}

TEST_F(WebEventTranslatorTest, TheFirstFingerIsThePointerAndOtherFingersAreIgnored) {
    const Touch first{7, 100, 400}, second{9, 300, 100};
    EXPECT_EQ(Only(input.TouchStart(&first, 1, 0)).type, Type::Down);
    EXPECT_EQ(input.TouchStart(&second, 1, 0).count, 0);
    EXPECT_EQ(input.TouchMove(&second, 1, 0).count, 0);
    // A move event lists every finger that changed; the pointer follows the first finger's.
    const Touch both[] = {{9, 310, 110}, {7, 130, 400}};
    const InputEvent moved = Only(input.TouchMove(both, 2, 0));
    EXPECT_EQ(moved.type, Type::Move);
    // 130 * 3 = 390 belongs to finger 7; taking the first entry of the list would give 310 * 3 =
    // 930.
    EXPECT_FLOAT_EQ(moved.x, 390);
    EXPECT_EQ(input.TouchEnd(&second, 1, 0).count, 0);
    EXPECT_TRUE(input.pointerHeld());
    const Touch lifted{7, 140, 400};
    const InputEvent up = Only(input.TouchEnd(&lifted, 1, 0));
    EXPECT_EQ(up.type, Type::Up);
    // The release is placed where the finger lifted, 140 * 3 = 420, not at its last move.
    EXPECT_FLOAT_EQ(up.x, 420);
    // With the first finger gone, the next finger down is the pointer.
    EXPECT_EQ(Only(input.TouchStart(&second, 1, 0)).type, Type::Down);
}

TEST_F(WebEventTranslatorTest, TheMouseIsIgnoredWhileAFingerIsDown) {
    const Touch finger{1, 50, 50};
    ASSERT_EQ(input.TouchStart(&finger, 1, 0).count, 1);
    EXPECT_EQ(input.MouseDown(WebEventTranslator::MAIN_BUTTON, 60, 60, 0).count, 0);
    EXPECT_EQ(input.MouseMove(60, 60, 0).count, 0);
    // A mouse release must not end the press that the finger holds.
    EXPECT_EQ(input.MouseUp(WebEventTranslator::MAIN_BUTTON, 60, 60, 0).count, 0);
    EXPECT_TRUE(input.pointerHeld());
}

TEST_F(WebEventTranslatorTest, HidingThePageLosesFocusOnceAndReleasesAHeldPointerFirst) {
    ASSERT_EQ(input.MouseDown(WebEventTranslator::MAIN_BUTTON, 195, 422, 0).count, 1);
    const WebEventTranslator::Output hidden = input.Visibility(false, 2);
    EXPECT_EQ(Types(hidden), (std::vector<Type>{Type::Up, Type::FocusOut}));
    // The visibility change carries no position, so the release uses the pointer's last one: 195 *
    // 3 = 585.
    EXPECT_FLOAT_EQ(hidden.events[0].x, 585);
    EXPECT_FALSE(input.pointerHeld());
    // pagehide after visibilitychange: already out of focus.
    EXPECT_EQ(input.Visibility(false, 2).count, 0);
    EXPECT_EQ(Types(input.Visibility(true, 3)), (std::vector<Type>{Type::FocusIn}));
    EXPECT_EQ(input.Visibility(true, 3).count, 0);
    EXPECT_TRUE(input.visible());
}

TEST_F(WebEventTranslatorTest, EscapeAndTheBrowsersBackKeysAreTheBackKey) {
    for (const char* key : {"Escape", "GoBack", "BrowserBack"})
        EXPECT_EQ(Only(input.KeyDown(key, false, 0)).type, Type::Back);
    // The same key gives no event when the flag after it is true.
    EXPECT_EQ(input.KeyDown("Escape", true, 0).count, 0);
    for (const char* key : {"Enter", "Backspace", "a", "F5"}) EXPECT_EQ(input.KeyDown(key, false, 0).count, 0) << key;
}

} // namespace
