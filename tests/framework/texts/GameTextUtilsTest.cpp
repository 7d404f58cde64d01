/*
 * Checks the helpers that turn a locale tag into a game language, step to the next language and
 * name one. The system language is read from the device info, which a test fills from a made-up
 * environment. The current and next language come from the controller, with English standing in
 * until one exists.
 */
#include "framework/texts/GameTextUtils.h"
#include <gtest/gtest.h>
#include <map>
#include "engine/core/GameObject.h"
#include "engine/platform/PlatformServices.h"
#include "framework/core/GameControllerBase.h"
#include "support/GameSceneFixture.h"

using namespace engine;
using Frameworks::Components::Games::GameControllerBase;
using Frameworks::GameTexts::GameLanguage;
using Frameworks::GameTexts::GameTextUtils;

namespace {

struct LocaleCase {
    const char* locale;
    GameLanguage expected;
};

// Covers POSIX names with an encoding or modifier, hyphenated tags and Windows-style names, in
// mixed case. Chinese needs a script or a known region to choose between its two forms, so "zh"
// and "zh_XX" give English, as does any unsupported language. "p" and "portu" make sure that the
// mere beginning of a language name does not match.
const LocaleCase LOCALES[] = {
    {"ko_KR.UTF-8", GameLanguage::Korean},
    {"ja_JP.eucJP", GameLanguage::Japanese},
    {"fr_CA", GameLanguage::French},
    {"de_CH.UTF-8@euro", GameLanguage::German},
    {"es-419", GameLanguage::Spanish},
    {"pt_BR.UTF-8", GameLanguage::Portugues},
    {"pt_PT", GameLanguage::Portugues},
    {"it_IT", GameLanguage::Italian},
    {"ru_RU.KOI8-R", GameLanguage::Russian},
    {"ar_EG.UTF-8", GameLanguage::Arabic},
    {"zh_CN.UTF-8", GameLanguage::ChineseSimplified},
    {"zh_SG", GameLanguage::ChineseSimplified},
    {"zh-Hans", GameLanguage::ChineseSimplified},
    {"zh_TW.Big5", GameLanguage::ChineseTraditional},
    {"zh_HK.UTF-8", GameLanguage::ChineseTraditional},
    {"zh_MO", GameLanguage::ChineseTraditional},
    {"zh-Hant", GameLanguage::ChineseTraditional},
    {"zh-Hant-CN", GameLanguage::ChineseTraditional}, // the script decides over the region
    {"zh-Hans-HK", GameLanguage::ChineseSimplified},
    {"zh", GameLanguage::English},
    {"zh.UTF-8", GameLanguage::English},
    {"zh_XX", GameLanguage::English},
    {"Portuguese_Brazil.1252", GameLanguage::Portugues},
    {"Chinese (Traditional)_Taiwan.950", GameLanguage::ChineseTraditional},
    {"Chinese (Simplified)_China.936", GameLanguage::ChineseSimplified},
    {"KO_kr", GameLanguage::Korean},
    {"en_US.UTF-8", GameLanguage::English},
    {"tr_TR", GameLanguage::English},
    {"C", GameLanguage::English},
    {"POSIX", GameLanguage::English},
    {"C.UTF-8", GameLanguage::English},
    {"", GameLanguage::English},
    {"p", GameLanguage::English},
    {"portu", GameLanguage::English},
};

} // namespace

TEST(GameTextUtils, MapsLocaleTags) {
    for (const LocaleCase& c : LOCALES)
        EXPECT_EQ(GameTextUtils::FromLocale(c.locale), c.expected) << "locale '" << c.locale << "'";
}

// Twelve steps from English visit the values 1 to 11 and then 0. Values out of range must go to
// English, which a bare (value + 1) % 12 would not do: 12 would give 1, Korean, and 99 would give
// 4, Japanese.
TEST(GameTextUtils, NextOfCyclesThroughAllTwelveAndGuardsOutOfRange) {
    GameLanguage language = GameLanguage::English;
    std::vector<GameLanguage> seen;
    for (int i = 0; i < 12; ++i) {
        language = GameTextUtils::NextOf(language);
        seen.push_back(language);
    }
    ASSERT_EQ(seen.size(), 12u);
    for (int i = 0; i < 11; ++i) EXPECT_EQ(static_cast<int>(seen[i]), i + 1);
    EXPECT_EQ(seen.back(), GameLanguage::English) << "English after Arabic";
    EXPECT_EQ(GameTextUtils::NextOf(static_cast<GameLanguage>(-1)), GameLanguage::English);
    EXPECT_EQ(GameTextUtils::NextOf(static_cast<GameLanguage>(12)), GameLanguage::English);
    EXPECT_EQ(GameTextUtils::NextOf(static_cast<GameLanguage>(99)), GameLanguage::English);
}

TEST(GameTextUtils, NamesAreTheEnumerationNames) {
    EXPECT_EQ(GameTextUtils::Name(GameLanguage::Portugues), "Portugues");
    EXPECT_EQ(GameTextUtils::Name(GameLanguage::ChineseTraditional), "ChineseTraditional");
    // A value without a name is printed as its number, so messages stay readable for a bad
    // language.
    EXPECT_EQ(GameTextUtils::Name(static_cast<GameLanguage>(40)), "40");
}

// LC_ALL wins over LC_MESSAGES, which wins over LANG. An empty LC_ALL counts as not set, so in
// that case LANG decides and gives Russian.
TEST(GameTextUtils, SystemLanguageTakesTheEnvironmentInTheCLibrarysOrder) {
    struct Case {
        std::map<std::string, std::string> env;
        GameLanguage expected;
    };
    const Case cases[] = {
        {{{"LANG", "pt_BR.UTF-8"}}, GameLanguage::Portugues},
        {{{"LANG", "pt_BR.UTF-8"}, {"LC_MESSAGES", "ja_JP.UTF-8"}}, GameLanguage::Japanese},
        {{{"LANG", "pt_BR.UTF-8"}, {"LC_MESSAGES", "ja_JP.UTF-8"}, {"LC_ALL", "zh_TW.UTF-8"}},
         GameLanguage::ChineseTraditional},
        {{{"LANG", "ru_RU.UTF-8"}, {"LC_ALL", ""}}, GameLanguage::Russian},
        {{{"LANG", "zh"}}, GameLanguage::English},
        {{}, GameLanguage::English},
    };
    for (const Case& c : cases) {
        DeviceInfo info;
        // The lookup stands in for getenv and, like it, returns null for a variable that is not
        // set. This leaves the environment of the test process alone, and the returned pointers
        // stay valid because the map outlives the call.
        info.SetSystemLanguage(DeviceInfo::LanguageFromEnvironment([&](const char* name) -> const char* {
            auto it = c.env.find(name);
            return it == c.env.end() ? nullptr : it->second.c_str();
        }));
        PlatformServices::SetDeviceInfo(info);
        EXPECT_EQ(GameTextUtils::GetSystemLanguage(), c.expected) << "locale '" << info.SystemLanguage() << "'";
    }
    // The device info is shared by the whole process, so it is reset to keep the last case from
    // reaching later tests.
    PlatformServices::Reset();
}

class GameTextUtilsScene : public GameSceneFixture {};

TEST_F(GameTextUtilsScene, NextAndCurrentFollowTheController) {
    EXPECT_EQ(GameTextUtils::CurrentLanguage(), GameLanguage::English) << "no controller yet";
    // Without a controller the step starts from English, so the next language is Korean.
    EXPECT_EQ(GameTextUtils::GetNextLanguage(), GameLanguage::Korean);
    GameObject::Create("Managers")->AddComponent<Frameworks::Managers::PlayerDataManager>();
    auto* controller = GameObject::Create("GameController")->AddComponent<GameControllerBase>();
    controller->SetLanguage(GameLanguage::Arabic);
    EXPECT_EQ(GameTextUtils::CurrentLanguage(), GameLanguage::Arabic);
    // Arabic is the last language, value 11, so the next one wraps around to English; Italian
    // below is 9 and simply moves on to 10, Russian.
    EXPECT_EQ(GameTextUtils::GetNextLanguage(), GameLanguage::English);
    controller->SetLanguage(GameLanguage::Italian);
    EXPECT_EQ(GameTextUtils::GetNextLanguage(), GameLanguage::Russian);
}
