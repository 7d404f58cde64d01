/*
 * Checks the ring order in which a holder hands out its instances, using holders filled by hand
 * with copies of one template. The address next() returns is compared with a slot of the instance
 * list, so no manager and no play is involved.
 */
#include "framework/managers/EffectHolder.h"
#include <gtest/gtest.h>
#include <stdexcept>
#include "framework/managers/EffectFixture.h"

using Frameworks::Managers::EffectHolder;

namespace {

class EffectHolderTest : public EffectFixture {
protected:
    EffectHolder Holder(int instances) {
        EffectHolder h;
        h.name = "Spark";
        EffectBase* t = MakeTemplate("Spark", Method::Pool);
        for (int i = 0; i < instances; ++i) h.instances.emplace_back(&t->Clone());
        return h;
    }
};

TEST_F(EffectHolderTest, NextStartsAtTheSecondAndWraps) {
    struct Case {
        int count;
        std::vector<int> picks;
    };
    for (const Case& c : {Case{3, {1, 2, 0, 1, 2, 0}}, Case{1, {0, 0, 0}}, Case{2, {1, 0, 1, 0}}}) {
        EffectHolder h = Holder(c.count);
        for (std::size_t i = 0; i < c.picks.size(); ++i)
            EXPECT_EQ(&h.next(), h.instances[static_cast<std::size_t>(c.picks[i])].Get())
                << c.count << " instances, call " << i;
    }
}

TEST_F(EffectHolderTest, IndexLeftPastTheEndWrapsToTheFirst) {
    EffectHolder h = Holder(2);
    // 7 is far outside a ring of 2, so next() has to land on slot 0 instead of reading beyond the
    // list.
    h.index = 7;
    EXPECT_EQ(&h.next(), h.instances[0].Get());
}

TEST_F(EffectHolderTest, EmptyHolderAndDestroyedInstanceRaise) {
    EffectHolder empty;
    empty.name = "Nothing";
    EXPECT_THROW(empty.next(), std::out_of_range);
    EffectHolder h = Holder(2);
    engine::DestroyImmediate(&h.instances[1]->gameObject());
    EXPECT_THROW(h.next(), std::runtime_error);
    // The failed call had already moved the index to slot 1, so this one wraps to slot 0.
    EXPECT_EQ(&h.next(), h.instances[0].Get()) << "the ring goes on past the dead one";
}

} // namespace
