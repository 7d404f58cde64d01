/*
 * Checks the text Rank::SetRank writes for ranks 1 to 10, and that a rank outside that range
 * leaves the text as it was.
 */
#include <gtest/gtest.h>
#include <string>
#include "ScreensFixture.h"
#include "game/screens/Rank.h"

namespace {

class RankTest : public ScreensFixture {
protected:
    void SetUp() override {
        ScreensFixture::SetUp();
        rank = MakeRect("Rank", canvas, Stretch())->AddComponent<Rank>();
        rank->text = MakeText("Text", canvas);
    }
    Rank* rank = nullptr;
};

TEST_F(RankTest, RanksOneToTenGetTheirSuperscriptSuffix) {
    // Index r - 1 holds the text for rank r.
    const char* expected[] = {"1<sup>st", "2<sup>nd", "3<sup>rd", "4<sup>th", "5<sup>th",
                              "6<sup>th", "7<sup>th", "8<sup>th", "9<sup>th", "10<sup>th"};
    for (int r = 1; r <= 10; ++r) {
        rank->SetRank(r);
        EXPECT_EQ(rank->text->text(), expected[r - 1]) << "rank " << r;
    }
}

TEST_F(RankTest, OtherRanksLeaveThePreviousText) {
    // A known text comes first so that an unwanted write would show; 21 ends in 1 yet gets no
    // suffix.
    rank->SetRank(2);
    for (int r : {0, 11, -1, 21}) {
        rank->SetRank(r);
        EXPECT_EQ(rank->text->text(), "2<sup>nd") << "rank " << r;
    }
}

} // namespace
