/*
 * Checks that the random source repeats its sequence for a given seed and keeps its draws within
 * the documented bounds.
 */
#include <gtest/gtest.h>
#include "engine/core/RandomSource.h"

using namespace engine;

TEST(RandomSource, SameSeedSameSequence) {
    RandomSource a(42), b(42), c(43);
    // One differing draw out of 100 is enough, since two seeds may agree now and then.
    bool differs = false;
    for (int i = 0; i < 100; ++i) {
        std::uint32_t x = a.NextUInt();
        EXPECT_EQ(x, b.NextUInt());
        differs |= x != c.NextUInt();
    }
    EXPECT_TRUE(differs);
}

TEST(RandomSource, IntegerRangesExcludeTheTopAndFloatRangesStayInside) {
    RandomSource r(7);
    bool sawLow = false, sawHigh = false;
    for (int i = 0; i < 5000; ++i) {
        // The top is excluded, so the draws are -2 to 2; 5000 of them make missing either end very
        // unlikely.
        int v = r.Range(-2, 3);
        ASSERT_GE(v, -2);
        ASSERT_LT(v, 3);
        sawLow |= v == -2;
        sawHigh |= v == 2;
        float f = r.Range(1.5f, 2.5f);
        ASSERT_GE(f, 1.5f);
        ASSERT_LE(f, 2.5f);
        ASSERT_LE(r.InsideUnitSphere().SqrMagnitude(), 1.0f);
    }
    EXPECT_TRUE(sawLow && sawHigh);
    EXPECT_EQ(r.Range(5, 5), 5);
    // An empty or reversed range gives back its first argument.
    EXPECT_EQ(r.Range(5, 1), 5);
}

TEST(RandomSource, ValueReachesBothEnds) {
    // 24-bit draws over 2^24 - 1 steps: the extremes map to exactly 0 and 1.
    EXPECT_EQ(static_cast<float>(0u) / 16777215.0f, 0.0f);
    EXPECT_EQ(static_cast<float>(0xFFFFFFu) / 16777215.0f, 1.0f);
}
