/*
 * Feeds hand-made SDL events to the translator and checks which input events come out, in what
 * order and at what position. Translate returns a store of events with a count, because one SDL
 * event may yield none, one or two. The translator remembers the held pointer, the focus, a quit
 * already sent and whether the GUI wants the pointer, so the result of an event depends on those
 * fed before it. Tests that use the fixture's translator build on that memory across calls, while
 * the table of pointer cases takes a new one per case.
 */
#include <gtest/gtest.h>
#include <SDL.h>
#include <vector>
#include "engine/backends/sdl/SdlEventTranslator.h"

using engine::InputEvent;
using engine::SdlEventTranslator;
using Type = InputEvent::Type;

namespace {

// `which` names the device: SDL_TOUCH_MOUSEID marks a mouse event that SDL made from a touch. The
// event starts zeroed, so fields not set here read as 0.
SDL_Event MouseButton(Uint32 type, int x, int y, Uint8 button = SDL_BUTTON_LEFT, Uint32 which = 0) {
    SDL_Event e{};
    e.type = type;
    e.button.button = button;
    e.button.which = which;
    e.button.x = x;
    e.button.y = y;
    return e;
}

SDL_Event MouseMotion(int x, int y, Uint32 which = 0) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.which = which;
    e.motion.x = x;
    e.motion.y = y;
    return e;
}

// Positions are fractions of the window from its top-left corner, not units as for the mouse. A
// touch device of SDL_MOUSE_TOUCHID marks a copy of the mouse.
SDL_Event Finger(Uint32 type, SDL_FingerID finger, float x, float y, SDL_TouchID touch = 1) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.touchId = touch;
    e.tfinger.fingerId = finger;
    e.tfinger.x = x;
    e.tfinger.y = y;
    return e;
}

SDL_Event Window(Uint8 what) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = what;
    return e;
}

SDL_Event Plain(Uint32 type) {
    SDL_Event e{};
    e.type = type;
    return e;
}

// SDL sets `repeat` to non-zero on the key-downs it sends while a key stays held.
SDL_Event Key(SDL_Keycode key, Uint8 repeat = 0) {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.sym = key;
    e.key.repeat = repeat;
    return e;
}

class SdlEventTranslatorTest : public ::testing::Test {
protected:
    // A window of 100 x 200 units whose drawable has twice the pixels (high DPI).
    void SetUp() override { translator.SetWindowSize(100, 200, 200, 400); }

    // Only the first `count` entries are copied, since the store itself does not say how many are
    // filled.
    std::vector<InputEvent> Feed(const SDL_Event& e, double now = 1.5) {
        const auto out = translator.Translate(e, now);
        return {out.events.begin(), out.events.begin() + out.count};
    }
    // Events go through the shared translator in order, so a press or focus change in one call
    // still counts in the next.
    std::vector<Type> Types(std::initializer_list<SDL_Event> events) {
        std::vector<Type> types;
        for (const SDL_Event& e : events)
            for (const InputEvent& i : Feed(e)) types.push_back(i.type);
        return types;
    }

    SdlEventTranslator translator;
};

} // namespace

TEST_F(SdlEventTranslatorTest, MousePositionsBecomeDrawablePixelsFromTheBottomLeft) {
    const auto down = Feed(MouseButton(SDL_MOUSEBUTTONDOWN, 0, 0), 2.25);
    ASSERT_EQ(down.size(), 1u);
    EXPECT_EQ(down[0].type, Type::Down);
    EXPECT_DOUBLE_EQ(down[0].time, 2.25);
    // The window's top-left unit covers pixels (0..2, 398..400).
    EXPECT_FLOAT_EQ(down[0].x, 1);
    // Mouse positions are taken at the centre of their unit, doubled and turned over: x is (0 +
    // 0.5) * 2 = 1 and y is 400 - (0 + 0.5) * 2 = 399.
    EXPECT_FLOAT_EQ(down[0].y, 399);
    const auto move = Feed(MouseMotion(99, 199));
    ASSERT_EQ(move.size(), 1u);
    EXPECT_EQ(move[0].type, Type::Move);
    EXPECT_FLOAT_EQ(move[0].x, 199);
    // The last unit down the window: 400 - 199.5 * 2 = 1.
    EXPECT_FLOAT_EQ(move[0].y, 1);
    const auto up = Feed(MouseButton(SDL_MOUSEBUTTONUP, 50, 100));
    ASSERT_EQ(up.size(), 1u);
    EXPECT_EQ(up[0].type, Type::Up);
    EXPECT_FLOAT_EQ(up[0].x, 101);
    EXPECT_FLOAT_EQ(up[0].y, 199);
}

TEST_F(SdlEventTranslatorTest, TouchesUseTheirNormalisedPositionAcrossTheDrawable) {
    const auto down = Feed(Finger(SDL_FINGERDOWN, 7, 0.25f, 0.75f));
    ASSERT_EQ(down.size(), 1u);
    EXPECT_EQ(down[0].type, Type::Down);
    // A touch has no half unit added: 0.25 * 200 = 50 across, and (1 - 0.75) * 400 = 100 up.
    EXPECT_FLOAT_EQ(down[0].x, 50);
    EXPECT_FLOAT_EQ(down[0].y, 100);
    const auto up = Feed(Finger(SDL_FINGERUP, 7, 1.0f, 0.0f));
    ASSERT_EQ(up.size(), 1u);
    EXPECT_EQ(up[0].type, Type::Up);
    // A touch at the very edge gives the full width and height, one past the last pixel's index.
    EXPECT_FLOAT_EQ(up[0].x, 200);
    EXPECT_FLOAT_EQ(up[0].y, 400);
}

// One pointer at a time, and nothing twice: SDL's copies of touches as mouse
// events (and of the mouse as touches) are not the player's input.
TEST_F(SdlEventTranslatorTest, OnlyThePrimaryPointerArrivesAndEmulatedCopiesAreDropped) {
    struct Case {
        const char* what;
        std::vector<SDL_Event> events;
        std::vector<Type> expected;
    };
    // Each case gives raw events in order and the types that may come out. Where a second pointer
    // joins in, its release must not end the first one's press, so the expected Up belongs to the
    // first pointer.
    const Case cases[] = {
        {"touch and its mouse copy",
         {Finger(SDL_FINGERDOWN, 1, 0.5f, 0.5f),
          MouseButton(SDL_MOUSEBUTTONDOWN, 50, 100, SDL_BUTTON_LEFT, SDL_TOUCH_MOUSEID),
          MouseMotion(60, 100, SDL_TOUCH_MOUSEID), Finger(SDL_FINGERMOTION, 1, 0.6f, 0.5f),
          MouseButton(SDL_MOUSEBUTTONUP, 60, 100, SDL_BUTTON_LEFT, SDL_TOUCH_MOUSEID),
          Finger(SDL_FINGERUP, 1, 0.6f, 0.5f)},
         {Type::Down, Type::Move, Type::Up}},
        {"mouse and its touch copy",
         {MouseButton(SDL_MOUSEBUTTONDOWN, 10, 10), Finger(SDL_FINGERDOWN, 0, 0.1f, 0.05f, SDL_MOUSE_TOUCHID),
          Finger(SDL_FINGERUP, 0, 0.1f, 0.05f, SDL_MOUSE_TOUCHID), MouseButton(SDL_MOUSEBUTTONUP, 10, 10)},
         {Type::Down, Type::Up}},
        {"a second finger while the first is down",
         {Finger(SDL_FINGERDOWN, 1, 0.2f, 0.2f), Finger(SDL_FINGERDOWN, 2, 0.8f, 0.8f),
          Finger(SDL_FINGERMOTION, 2, 0.7f, 0.8f), Finger(SDL_FINGERUP, 2, 0.7f, 0.8f),
          Finger(SDL_FINGERUP, 1, 0.2f, 0.2f)},
         {Type::Down, Type::Up}},
        {"the mouse while a finger is down",
         {Finger(SDL_FINGERDOWN, 1, 0.2f, 0.2f), MouseButton(SDL_MOUSEBUTTONDOWN, 10, 10), MouseMotion(20, 20),
          MouseButton(SDL_MOUSEBUTTONUP, 20, 20), Finger(SDL_FINGERUP, 1, 0.2f, 0.2f)},
         {Type::Down, Type::Up}},
        {"other mouse buttons",
         {MouseButton(SDL_MOUSEBUTTONDOWN, 10, 10, SDL_BUTTON_RIGHT),
          MouseButton(SDL_MOUSEBUTTONUP, 10, 10, SDL_BUTTON_RIGHT),
          MouseButton(SDL_MOUSEBUTTONDOWN, 10, 10, SDL_BUTTON_MIDDLE)},
         {}},
        {"a release without a press",
         {MouseButton(SDL_MOUSEBUTTONUP, 10, 10), Finger(SDL_FINGERUP, 3, 0.5f, 0.5f)},
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new translator per case keeps a pointer left held by one case from swallowing the
        // presses of the next.
        SdlEventTranslator fresh;
        fresh.SetWindowSize(100, 200, 200, 400);
        std::vector<Type> types;
        for (const SDL_Event& e : c.events) {
            const auto out = fresh.Translate(e, 0);
            for (int i = 0; i < out.count; ++i) types.push_back(out.events[static_cast<std::size_t>(i)].type);
        }
        EXPECT_EQ(types, c.expected);
        // Every case ends with no pointer held, including those whose events were all dropped.
        EXPECT_FALSE(fresh.pointerHeld());
    }
}

TEST_F(SdlEventTranslatorTest, FocusChangesArriveOncePerChangeFromTheWindowAndTheApp) {
    // The translator starts out focused, so the first loss counts. The two background events
    // repeat it and are dropped; the foreground event brings focus back, which makes the window's
    // own gain the repeat.
    EXPECT_EQ(Types({Window(SDL_WINDOWEVENT_FOCUS_LOST), Plain(SDL_APP_WILLENTERBACKGROUND),
                     Plain(SDL_APP_DIDENTERBACKGROUND), Plain(SDL_APP_DIDENTERFOREGROUND),
                     Window(SDL_WINDOWEVENT_FOCUS_GAINED), Window(SDL_WINDOWEVENT_FOCUS_LOST)}),
              (std::vector<Type>{Type::FocusOut, Type::FocusIn, Type::FocusOut}));
    EXPECT_FALSE(translator.focused());
}

TEST_F(SdlEventTranslatorTest, LosingFocusWhileHeldReleasesThePointerFirst) {
    Feed(MouseButton(SDL_MOUSEBUTTONDOWN, 50, 50));
    const auto out = Feed(Window(SDL_WINDOWEVENT_FOCUS_LOST));
    ASSERT_EQ(out.size(), 2u);
    EXPECT_EQ(out[0].type, Type::Up);
    // The made-up release carries the pointer's last position: (50 + 0.5) * 2 = 101.
    EXPECT_FLOAT_EQ(out[0].x, 101);
    EXPECT_EQ(out[1].type, Type::FocusOut);
    // The late release from SDL is not a second one.
    EXPECT_TRUE(Feed(MouseButton(SDL_MOUSEBUTTONUP, 50, 50)).empty());
}

TEST_F(SdlEventTranslatorTest, CloseQuitsOnceAndEscapeOrTheBackKeyGoBack) {
    // Closing a window can bring several of these events in a row; the first one quits and the
    // others add nothing.
    EXPECT_EQ(Types({Window(SDL_WINDOWEVENT_CLOSE), Plain(SDL_QUIT), Plain(SDL_APP_TERMINATING)}),
              (std::vector<Type>{Type::Quit}));
    // The second Escape is a key repeat and the space bar has no meaning here, so four key-downs
    // give two Backs.
    EXPECT_EQ(Types({Key(SDLK_ESCAPE), Key(SDLK_ESCAPE, 1), Key(SDLK_AC_BACK), Key(SDLK_SPACE)}),
              (std::vector<Type>{Type::Back, Type::Back}));
}

TEST_F(SdlEventTranslatorTest, PressesGoToTheGuiWhileItHoldsThePointerButReleasesStillArrive) {
    Feed(MouseButton(SDL_MOUSEBUTTONDOWN, 10, 10));
    translator.SetGuiWantsPointer(true);
    // The first release ends the press made before the GUI took over. The presses that follow are
    // dropped, so the last release has nothing to end and is dropped too.
    EXPECT_EQ(Types({MouseButton(SDL_MOUSEBUTTONUP, 10, 10), MouseButton(SDL_MOUSEBUTTONDOWN, 10, 10),
                     Finger(SDL_FINGERDOWN, 1, 0.5f, 0.5f), MouseButton(SDL_MOUSEBUTTONUP, 10, 10)}),
              (std::vector<Type>{Type::Up}));
    translator.SetGuiWantsPointer(false);
    // The dropped presses left nothing held, so a new one gets through at once.
    EXPECT_EQ(Types({MouseButton(SDL_MOUSEBUTTONDOWN, 10, 10)}), (std::vector<Type>{Type::Down}));
}
