/*
 * Checks easing curves at both ends, in the middle and outside the unit range, mostly by running
 * one table of curves through the same assertions.
 */
#include <gtest/gtest.h>
#include "engine/tween/Ease.h"

using engine::Ease;

namespace {

struct EaseCase {
    Ease ease;
    const char* name;
    float half;
};

// Each half is the curve's value at progress 0.5; for OutQuad that is 1 - (1 - 0.5)^2 = 0.75.
const EaseCase CASES[] = {
    {Ease::Linear, "Linear", 0.5f},          {Ease::InSine, "InSine", 0.29289322f}, // 1 - cos(pi/4)
    {Ease::OutSine, "OutSine", 0.70710678f}, // sin(pi/4)
    {Ease::InOutSine, "InOutSine", 0.5f},    {Ease::OutQuad, "OutQuad", 0.75f},
    {Ease::OutBack, "OutBack", 1.0876975f}, // overshoots past 1 on the way
};

} // namespace

TEST(Ease, EndsAreExactAndTheMiddleMatchesTheCurve) {
    for (const EaseCase& c : CASES) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(engine::Evaluate(c.ease, 0.0f), 0.0f);
        EXPECT_NEAR(engine::Evaluate(c.ease, 0.5f), c.half, 1e-6f);
        EXPECT_EQ(engine::Evaluate(c.ease, 1.0f), 1.0f);
    }
}

TEST(Ease, ProgressOutsideTheUnitRangeIsClamped) {
    for (const EaseCase& c : CASES) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(engine::Evaluate(c.ease, -0.5f), 0.0f);
        EXPECT_EQ(engine::Evaluate(c.ease, 3.0f), 1.0f);
    }
}

TEST(Ease, OutBackPeaksAboveOneBeforeSettling) {
    float peak = 0;
    // The peak is sampled in steps of 0.01, so it may fall slightly short of the true one.
    for (int i = 0; i <= 100; ++i) peak = std::max(peak, engine::Evaluate(Ease::OutBack, i / 100.0f));
    // The 1.70158 overshoot peaks at about 10 % past the end.
    EXPECT_NEAR(peak, 1.1f, 0.01f);
}
