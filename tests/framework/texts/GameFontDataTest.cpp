/*
 * Checks that GameFontData answers a language without a font with null, or with an empty font
 * name, instead of borrowing the English font. The first test asks by language directly, and the
 * scene test goes through the controller's current language, which counts as English while there
 * is no controller.
 */
#include "framework/texts/GameFontData.h"
#include <gtest/gtest.h>
#include "engine/core/GameObject.h"
#include "framework/core/GameControllerBase.h"
#include "support/GameSceneFixture.h"

using namespace engine;
using Frameworks::GameTexts::FontAsset;
using Frameworks::GameTexts::GameFontData;
using Frameworks::GameTexts::GameLanguage;

TEST(GameFontData, AMissingFontHasNoFallback) {
    GameFontData data;
    for (int i = 0; i < 12; ++i) EXPECT_EQ(data.GetFontAssetByLanguage(static_cast<GameLanguage>(i)), nullptr) << i;
    data.English = std::make_shared<FontAsset>("DejaVu Sans");
    EXPECT_EQ(data.GetFontAssetByLanguage(GameLanguage::English)->name, "DejaVu Sans");
    EXPECT_EQ(data.GetFontAssetByLanguage(GameLanguage::Korean), nullptr) << "no fallback to English";
    // The languages run from 0 to 11, so 12 is one past Arabic and -3 lies below English; both
    // must give null.
    EXPECT_EQ(data.GetFontAssetByLanguage(static_cast<GameLanguage>(12)), nullptr);
    EXPECT_EQ(data.GetFontAssetByLanguage(static_cast<GameLanguage>(-3)), nullptr);
}

class GameFontDataScene : public GameSceneFixture {};

TEST_F(GameFontDataScene, GetFontAndItsNameFollowTheCurrentLanguage) {
    GameFontData data;
    data.English = std::make_shared<FontAsset>("DejaVu Sans");
    data.Korean = std::make_shared<FontAsset>("WenQuanYi Micro Hei");
    EXPECT_EQ(data.GetFontName(), "DejaVu Sans") << "English without a controller";
    GameObject::Create("Managers")->AddComponent<Frameworks::Managers::PlayerDataManager>();
    auto* controller =
        GameObject::Create("GameController")->AddComponent<Frameworks::Components::Games::GameControllerBase>();
    controller->SetLanguage(GameLanguage::Korean);
    // Compares pointers, so GetFont has to hand back the stored asset itself and not an equal one.
    EXPECT_EQ(data.GetFont(), data.Korean);
    EXPECT_EQ(data.GetFontName(), "WenQuanYi Micro Hei");
    controller->SetLanguage(GameLanguage::Arabic);
    EXPECT_EQ(data.GetFont(), nullptr);
    EXPECT_EQ(data.GetFontName(), "");
}
