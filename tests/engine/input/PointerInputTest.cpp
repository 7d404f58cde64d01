/*
 * Plays short pointer stories frame by frame and compares the state latched at the end of each
 * frame. Frame wraps one cycle of BeginFrame, the frame's events and Latch, and returns a
 * snapshot. A case pairs its list of frames with one expected snapshot for each, and a single
 * PointerInput lives through the whole case, so an edge put off in one frame shows up in the next.
 */
#include "engine/input/PointerInput.h"
#include <gtest/gtest.h>
#include <functional>
#include <string>
#include <vector>

using namespace engine;

namespace {

// One frame as the pointer sees it: "held", "pressed", "released" flags and the position.
struct Seen {
    bool held, pressed, released;
    float x, y;
    bool operator==(const Seen&) const = default;
};

// Lets a failed comparison print both snapshots in readable form instead of as raw bytes.
std::ostream& operator<<(std::ostream& out, const Seen& s) {
    return out << "{held " << s.held << " pressed " << s.pressed << " released " << s.released << " at " << s.x << ","
               << s.y << "}";
}

Seen Frame(PointerInput& p, const std::function<void(PointerInput&)>& happenings) {
    p.BeginFrame();
    happenings(p);
    p.Latch();
    const PointerState& s = p.state();
    return {s.held, s.pressedThisFrame, s.releasedThisFrame, s.position.x, s.position.y};
}

} // namespace

TEST(PointerInputTest, EachFrameSeesAtMostOneEdgeOfEachKindAndATapReleasesNextFrame) {
    struct Case {
        std::string name;
        std::vector<std::function<void(PointerInput&)>> frames;
        std::vector<Seen> seen;
    };
    const Case cases[] = {
        {"press, hold, release",
         {[](PointerInput& p) {
              p.Press({10, 20});
          },
          [](PointerInput& p) {
              p.Move({30, 20});
          },
          [](PointerInput& p) {
              // A release at 0, 0 is expected to leave the position at 30, 20, where the last move
              // put it; the release at 6, 6 in the next case does move it.
              p.Release({0, 0});
          }},
         {{true, true, false, 10, 20}, {true, false, false, 30, 20}, {false, false, true, 30, 20}}},
        {"a release refused in the press's frame is given in the next",
         {[](PointerInput& p) {
              EXPECT_TRUE(p.Press({5, 5}));
              // False means the release was not taken, and the position stays at 5, 5. The caller
              // has to offer it again in a later frame, as the next step does.
              EXPECT_FALSE(p.Release({6, 6}));
          },
          [](PointerInput& p) {
              EXPECT_TRUE(p.Release({6, 6}));
          }},
         {{true, true, false, 5, 5}, {false, false, true, 6, 6}}},
        {"a tap presses, then releases by itself",
         {[](PointerInput& p) {
              EXPECT_TRUE(p.Tap({40, 50}));
          },
          [](PointerInput& p) { EXPECT_TRUE(p.HasEdge()); }},
         {{true, true, false, 40, 50}, {false, false, true, 40, 50}}},
        {"a release while nothing is held is no edge",
         {[](PointerInput& p) {
             // Accepted, so nothing needs to be offered again, and the position moves, but without
             // a press before it no released flag appears.
             EXPECT_TRUE(p.Release({7, 8}));
         }},
         {{false, false, false, 7, 8}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PointerInput pointer;
        for (std::size_t i = 0; i < c.frames.size(); ++i) EXPECT_EQ(Frame(pointer, c.frames[i]), c.seen[i]) << i;
    }
}
