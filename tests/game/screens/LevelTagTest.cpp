/*
 * Checks that LevelTag and LevelUI write the same label for a level, running one test body for
 * each LevelCase.
 */
#include <gtest/gtest.h>
#include <string>
#include "ScreensFixture.h"
#include "game/screens/LevelTag.h"
#include "game/screens/LevelUI.h"

namespace {

struct LevelCase {
    int level;
    const char* text;
};

// ScreensFixture takes no parameter itself, so WithParamInterface is mixed in to supply
// GetParam().
class LevelTagTest : public ScreensFixture, public ::testing::WithParamInterface<LevelCase> {};

TEST_P(LevelTagTest, ShowsLevelAndThePlainDecimalNumber) {
    auto* tag = MakeRect("Tag", canvas, Stretch())->AddComponent<LevelTag>();
    tag->levelText = MakeText("Text", canvas);
    tag->SetLevel(GetParam().level);
    EXPECT_EQ(tag->levelText->text(), GetParam().text);

    auto* screen = MakeScreen<LevelUI>("LevelUI");
    screen->text = MakeText("LevelUIText", &screen->gameObject());
    screen->SetLevel(GetParam().level);
    EXPECT_EQ(screen->text->text(), GetParam().text) << "LevelUI writes the same label";
}

// The cases cover zero, a minus sign and numbers long enough for a thousands separator to show up
// as a mismatch.
INSTANTIATE_TEST_SUITE_P(Levels, LevelTagTest,
                         ::testing::Values(LevelCase{7, "LEVEL 7"}, LevelCase{0, "LEVEL 0"}, LevelCase{-3, "LEVEL -3"},
                                           LevelCase{12345, "LEVEL 12345"}, LevelCase{1000000, "LEVEL 1000000"}));

} // namespace
