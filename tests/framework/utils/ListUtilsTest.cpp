/*
 * Checks the ListUtils methods that take an element out of a vector and return it. PopAt works by
 * index, PopFirst and PopLast take the ends, and PopRandom gets its index from a callable, a
 * standard bit generator, a RandomSource or, with one argument, the engine's shared source. A bad
 * index or an empty list throws std::out_of_range.
 */
#include "framework/utils/ListUtils.h"
#include <algorithm>
#include <cstdint>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>
#include <gtest/gtest.h>

using Frameworks::Utils::ListUtils;

namespace {

TEST(ListUtilsPop, TakesTheElementAndKeepsTheOrderOfTheRest) {
    std::vector<std::string> list{"a", "b", "c", "d"};
    EXPECT_EQ(ListUtils::PopAt(list, 2), "c");
    EXPECT_EQ(list, (std::vector<std::string>{"a", "b", "d"}));
    EXPECT_EQ(ListUtils::PopFirst(list), "a");
    EXPECT_EQ(ListUtils::PopLast(list), "d");
    EXPECT_EQ(list, (std::vector<std::string>{"b"}));
}

TEST(ListUtilsPop, PopLastOfOneElementEmptiesTheList) {
    std::vector<int> list{7};
    EXPECT_EQ(ListUtils::PopLast(list), 7);
    EXPECT_TRUE(list.empty());
}

// The index chooses the value, but the first element equal to it is erased. Index 2 of {5, 7, 5}
// returns the last 5 and removes the one at index 0, leaving {7, 5} and not {5, 7}. With
// duplicates, the order of the rest can therefore change.
TEST(ListUtilsPop, RemovesTheFirstEqualElement) {
    std::vector<int> list{5, 7, 5};
    EXPECT_EQ(ListUtils::PopAt(list, 2), 5);
    EXPECT_EQ(list, (std::vector<int>{7, 5}));
}

struct BadIndexCase {
    std::vector<int> list;
    int index;
};

class ListUtilsBadIndex : public testing::TestWithParam<BadIndexCase> {};

// The parameter is const, so the test works on a copy and can compare it with the original after
// the throw.
TEST_P(ListUtilsBadIndex, ThrowsAndLeavesTheList) {
    std::vector<int> list = GetParam().list;
    EXPECT_THROW(ListUtils::PopAt(list, GetParam().index), std::out_of_range);
    EXPECT_EQ(list, GetParam().list);
}

INSTANTIATE_TEST_SUITE_P(Cases, ListUtilsBadIndex,
                         testing::Values(BadIndexCase{{1, 2, 3}, -1}, BadIndexCase{{1, 2, 3}, 3},
                                         BadIndexCase{{1, 2, 3}, 1000}, BadIndexCase{{}, 0}, BadIndexCase{{}, -1}));

TEST(ListUtilsPop, FirstLastAndRandomOfAnEmptyListThrow) {
    std::vector<int> empty;
    int draws = 0;
    // The callable counts its calls to show that PopRandom rejects an empty list before it draws.
    // A wasted draw would shift the sequence of a seeded source.
    auto random = [&](int, int) {
        ++draws;
        return 0;
    };
    EXPECT_THROW(ListUtils::PopFirst(empty), std::out_of_range);
    EXPECT_THROW(ListUtils::PopLast(empty), std::out_of_range);
    EXPECT_THROW(ListUtils::PopRandom(empty, random), std::out_of_range);
    EXPECT_EQ(draws, 0);
}

TEST(ListUtilsPopRandom, AsksTheSourceForAnIndexBelowTheCount) {
    std::vector<int> list{10, 20, 30};
    int seenMin = -1, seenMax = -1;
    // The upper bound is exclusive: for three elements the source is asked for 0 to 3, and the
    // highest valid answer, 2, takes 30.
    auto random = [&](int min, int max) {
        seenMin = min;
        seenMax = max;
        return max - 1;
    };
    EXPECT_EQ(ListUtils::PopRandom(list, random), 30);
    EXPECT_EQ(seenMin, 0);
    EXPECT_EQ(seenMax, 3);
    EXPECT_EQ(list, (std::vector<int>{10, 20}));
}

TEST(ListUtilsPopRandom, WithABitGeneratorTakesEveryElementOnce) {
    // A fixed seed keeps the result repeatable. Sorting the taken values shows that none was lost
    // or taken twice.
    std::mt19937 generator(1234);
    std::vector<int> list{1, 2, 3, 4, 5, 6, 7, 8};
    std::vector<int> taken;
    while (!list.empty()) taken.push_back(ListUtils::PopRandom(list, generator));
    std::vector<int> sorted = taken;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(sorted, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8}));
    EXPECT_NE(taken, sorted) << "a shuffled order is expected from this seed";
}

TEST(ListUtilsPopRandom, TheSameSeedTakesTheSameOrder) {
    // Draws all six elements from one source, so the returned order depends on the seed alone.
    auto order = [](std::uint64_t seed) {
        engine::RandomSource source(seed);
        std::vector<int> list{1, 2, 3, 4, 5, 6};
        std::vector<int> taken;
        while (!list.empty()) taken.push_back(ListUtils::PopRandom(list, source));
        return taken;
    };
    EXPECT_EQ(order(42), order(42));
    // This seeds the state shared by the whole process, so draws made by earlier tests do not
    // affect the order. The result must match a separate RandomSource with seed 7, which ties both
    // forms to the same number sequence.
    engine::Random::InitState(7);
    std::vector<int> list{1, 2, 3, 4, 5, 6};
    std::vector<int> fromEngine;
    while (!list.empty()) fromEngine.push_back(ListUtils::PopRandom(list));
    EXPECT_EQ(fromEngine, order(7)) << "the one-argument form draws from the engine's source";
}

} // namespace
