/*
 * Checks how a GameTextSet picks its string: the field of the language asked for or, if that is
 * empty, the English one. Most tests pass the language in, while the scene test uses Text(), which
 * reads it from the controller and takes English when there is none.
 */
#include "framework/texts/GameTextSet.h"
#include <gtest/gtest.h>
#include "engine/core/GameObject.h"
#include "framework/core/GameControllerBase.h"
#include "support/GameSceneFixture.h"

using namespace engine;
using Frameworks::GameTexts::GameLanguage;
using Frameworks::GameTexts::GameTextSet;

TEST(GameTextSet, StartsWithEnglishOnly) {
    GameTextSet set;
    EXPECT_EQ(set.English, "English");
    for (int i = 1; i < 12; ++i) EXPECT_TRUE(set.Field(static_cast<GameLanguage>(i))->empty()) << i;
}

TEST(GameTextSet, EveryLanguageFallsBackToEnglish) {
    GameTextSet set;
    set.English = "Play";
    // Runs from -1 to 12 on purpose: the values just outside the twelve languages must give
    // English too.
    for (int i = -1; i <= 12; ++i)
        EXPECT_EQ(set.GetTextByLanguage(static_cast<GameLanguage>(i)), "Play") << "language " << i;
    set.French = "Jouer";
    set.Arabic = "العب";
    EXPECT_EQ(set.GetTextByLanguage(GameLanguage::French), "Jouer");
    EXPECT_EQ(set.GetTextByLanguage(GameLanguage::Arabic), "العب");
    EXPECT_EQ(set.GetTextByLanguage(GameLanguage::German), "Play");
    // English is the last resort, so with it empty there is nothing further to fall back to, while
    // French still uses its own field.
    set.English.clear();
    EXPECT_EQ(set.GetTextByLanguage(GameLanguage::German), "") << "an empty English gives an empty result";
    EXPECT_EQ(set.GetTextByLanguage(GameLanguage::French), "Jouer");
}

// Compares addresses, so two swapped fields are caught even when their texts are equal. Values
// outside 0 to 11 have no field and give null.
TEST(GameTextSet, FieldsFollowTheEnumerationOrder) {
    GameTextSet set;
    std::string* fields[] = {&set.English, &set.Korean, &set.ChineseSimplified, &set.ChineseTraditional, &set.Japanese,
                             &set.French,  &set.German, &set.Spanish,           &set.Portugues,          &set.Italian,
                             &set.Russian, &set.Arabic};
    for (int i = 0; i < 12; ++i) EXPECT_EQ(set.Field(static_cast<GameLanguage>(i)), fields[i]) << i;
    EXPECT_EQ(set.Field(static_cast<GameLanguage>(12)), nullptr);
    EXPECT_EQ(set.Field(static_cast<GameLanguage>(-1)), nullptr);
}

class GameTextSetScene : public GameSceneFixture {};

TEST_F(GameTextSetScene, TextReadsTheControllersLanguage) {
    GameTextSet set;
    set.English = "Retry";
    set.Korean = "다시 하기";
    EXPECT_EQ(set.Text(), "Retry") << "English without a controller";
    GameObject::Create("Managers")->AddComponent<Frameworks::Managers::PlayerDataManager>();
    auto* controller =
        GameObject::Create("GameController")->AddComponent<Frameworks::Components::Games::GameControllerBase>();
    controller->SetLanguage(GameLanguage::Korean);
    EXPECT_EQ(set.Text(), "다시 하기");
    controller->SetLanguage(GameLanguage::Japanese);
    // Japanese was left empty, so the fallback works through the controller as well.
    EXPECT_EQ(set.Text(), "Retry");
}
