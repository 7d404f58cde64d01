/*
 * Checks how a remap translates object handles and how remaps nest. Entries are added to a remap,
 * then looked up by index and generation together; a handle without an entry comes back unchanged.
 * Constructing a remap makes it the active one, and destroying it hands that role back to the one
 * around it.
 */
#include <gtest/gtest.h>
#include <string>
#include "engine/core/RefRemap.h"

using namespace engine;

namespace {

constexpr ObjectHandle H(std::uint32_t index, std::uint32_t generation) { return {index, generation}; }

} // namespace

TEST(RefRemapTest, MapsOnlyTheSourcesItHoldsAtTheirGeneration) {
    RefRemap remap;
    // Added out of index order, as a tree walk reserves them.
    const std::uint32_t indices[] = {40, 3, 17, 900, 8, 41, 1, 64, 5, 333};
    // Each source at generation 2 maps to its index plus 1000 at generation 1, so 40 becomes 1040.
    // A wrong match is then easy to tell from an untouched handle.
    for (std::uint32_t i : indices) remap.Add(H(i, 2), H(i + 1000, 1));
    struct Case {
        const char* what;
        ObjectHandle in, out;
    };
    const Case cases[] = {
        {"the lowest", H(1, 2), H(1001, 1)},
        {"the highest", H(900, 2), H(1900, 1)},
        {"one in the middle", H(17, 2), H(1017, 1)},
        {"a neighbour of two held ones", H(4, 2), H(4, 2)},
        {"above all", H(901, 2), H(901, 2)},
        {"below all", H(0, 0), H(0, 0)},
        {"a held index at an older generation: a dead object, left as it was", H(40, 1), H(40, 1)},
        {"a held index at a newer generation", H(40, 3), H(40, 3)},
    };
    for (const Case& c : cases) EXPECT_EQ(remap.Map(c.in), c.out) << c.what;
    EXPECT_EQ(RefRemap::Active(), &remap);
}

TEST(RefRemapTest, ANestedRemapHasItsOwnEntriesAndTheOuterOneResumes) {
    EXPECT_EQ(RefRemap::Active(), nullptr);
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE("round " + std::to_string(round) + ": the kept buffers start empty");
        RefRemap outer;
        outer.Add(H(10, 1), H(20, 1));
        // Only the first round adds 12. If its entry survived into the second round's buffers, the
        // lookup at the end would give 22 instead of 12.
        if (round == 0) outer.Add(H(12, 1), H(22, 1));
        EXPECT_EQ(outer.Map(H(10, 1)), H(20, 1));
        {
            RefRemap inner;
            inner.Add(H(11, 1), H(21, 1));
            EXPECT_EQ(RefRemap::Active(), &inner);
            EXPECT_EQ(inner.Map(H(11, 1)), H(21, 1));
            EXPECT_EQ(inner.Map(H(10, 1)), H(10, 1)) << "the outer copy's entries are not the inner's";
            // Lookups stay separate in both directions, even while the inner remap is the active
            // one.
            EXPECT_EQ(outer.Map(H(11, 1)), H(11, 1));
        }
        EXPECT_EQ(RefRemap::Active(), &outer);
        EXPECT_EQ(outer.Map(H(10, 1)), H(20, 1));
        if (round == 1) {
            EXPECT_EQ(outer.Map(H(12, 1)), H(12, 1)) << "nothing left over from the first round";
        }
    }
    EXPECT_EQ(RefRemap::Active(), nullptr);
}
