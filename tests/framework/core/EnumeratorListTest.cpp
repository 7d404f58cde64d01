/*
 * Tests a list with a built-in cursor that wraps at both ends. Stepping moves the cursor first and
 * then returns the element there, so the first next on a new list gives the second element. The
 * tests step, write the cursor directly, change the list's size under it, and read from an empty
 * list.
 */
#include <gtest/gtest.h>
#include <stdexcept>
#include <string>
#include <vector>
#include "framework/core/EnumeratorList.h"

using Frameworks::Core::EnumeratorList;

namespace {

// Takes the list by reference because stepping moves its cursor; a second call goes on from where
// the first stopped.
std::vector<int> Read(EnumeratorList<int>& list, bool forward, int times) {
    std::vector<int> out;
    for (int i = 0; i < times; ++i) out.push_back(forward ? list.next() : list.prev());
    return out;
}

} // namespace

TEST(EnumeratorList, NextAndPrevWrapAtBothEnds) {
    EnumeratorList<int> forward{10, 11, 12};
    EXPECT_EQ(Read(forward, true, 5), (std::vector<int>{11, 12, 10, 11, 12}));
    EnumeratorList<int> backward{10, 11, 12};
    EXPECT_EQ(Read(backward, false, 5), (std::vector<int>{12, 11, 10, 12, 11}));
    EnumeratorList<int> single{7};
    EXPECT_EQ(Read(single, true, 2), (std::vector<int>{7, 7}));
    EXPECT_EQ(Read(single, false, 2), (std::vector<int>{7, 7}));
}

struct CursorCase {
    int written;
    int cursor;
};

class EnumeratorListCursor : public ::testing::TestWithParam<CursorCase> {};

TEST_P(EnumeratorListCursor, WritingTheCursorWraps) {
    EnumeratorList<int> list{10, 11, 12};
    list.SetCurrentIndex(GetParam().written);
    EXPECT_EQ(list.currentIndex(), GetParam().cursor);
    // The elements are 10 plus their index, so the value confirms which position the cursor reads.
    EXPECT_EQ(list.current(), 10 + GetParam().cursor);
}

// On three elements, positions past the end land on 0 and negative ones on the last index, 2.
INSTANTIATE_TEST_SUITE_P(Writes, EnumeratorListCursor,
                         ::testing::Values(CursorCase{0, 0}, CursorCase{2, 2}, CursorCase{3, 0}, CursorCase{9, 0},
                                           CursorCase{-1, 2}, CursorCase{-7, 2}));

TEST(EnumeratorList, AddingAndRemovingNeverMoveTheCursor) {
    EnumeratorList<std::string> list;
    list.Add("a");
    list.Add("b");
    list.Add("c");
    EXPECT_EQ(list.next(), "b");
    list.Add("d");
    EXPECT_EQ(list.currentIndex(), 1);
    list.SetCurrentIndex(3);
    // Two removals leave "a" and "b" with the cursor still at 3.
    list.pop_back();
    list.pop_back();
    // Left past the end by the removals: reading is refused, stepping wraps back in.
    EXPECT_EQ(list.currentIndex(), 3);
    EXPECT_THROW((void)list.current(), std::out_of_range);
    EXPECT_EQ(list.next(), "a");
}

TEST(EnumeratorList, ReadingAnEmptyListIsARaisedError) {
    EnumeratorList<int> list;
    EXPECT_THROW((void)list.current(), std::out_of_range);
    EXPECT_THROW((void)list.next(), std::out_of_range);
    EXPECT_THROW((void)list.prev(), std::out_of_range);
    list.SetCurrentIndex(-1);
    // With no elements a written cursor becomes 0, so the element added next is the current one.
    EXPECT_EQ(list.currentIndex(), 0);
    list.Add(5);
    EXPECT_EQ(list.current(), 5);
    // Caught by hand because the message is compared too; FAIL covers the case where nothing is
    // thrown.
    try {
        (void)EnumeratorList<int>().current();
        FAIL() << "no exception";
    } catch (const std::out_of_range& e) {
        EXPECT_STREQ(e.what(), "[EnumeratorList] The list is empty: there is no element to give");
    }
}
