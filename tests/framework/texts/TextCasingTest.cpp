/*
 * Runs TextCasing over whole strings and compares the upper-cased bytes exactly. A table pairs
 * texts with locales, a second test feeds malformed UTF-8, and the last one goes through the
 * device locale held in PlatformServices, which is shared state and has to be reset afterwards.
 */
#include "framework/texts/TextCasing.h"
#include <gtest/gtest.h>
#include "engine/platform/PlatformServices.h"

using Frameworks::GameTexts::TextCasing;

namespace {

struct CaseRow {
    const char* text;
    const char* locale;
    const char* expected;
};

// Results can differ in length from the input: "Straße" has six letters and "STRASSE" seven. Only
// the Turkish and Azeri rows treat dotted and dotless i as separate letters, so "istanbul" gives
// "İSTANBUL" there and "ISTANBUL" under en_US.
const CaseRow ROWS[] = {
    {"Lv. niveau", "fr_FR.UTF-8", "LV. NIVEAU"},
    {"réessayer à l'œil", "fr_FR", "RÉESSAYER À L'ŒIL"},
    {"Straße", "de_DE", "STRASSE"},
    {"größe über", "de_DE", "GRÖSSE ÜBER"},
    {"¡completado! ñandú", "es_ES", "¡COMPLETADO! ÑANDÚ"},
    {"concluído ação", "pt_BR", "CONCLUÍDO AÇÃO"},
    {"счёт ещё раз", "ru_RU", "СЧЁТ ЕЩЁ РАЗ"},
    {"ђёїўџ ґ", "uk_UA", "ЂЁЇЎЏ Ґ"},
    {"σοφός ά έ ή ί ό ύ ώ ϊ ϋ", "el_GR", "ΣΟΦΌΣ Ά Έ Ή Ί Ό Ύ Ώ Ϊ Ϋ"},
    {"łódź żółć ŀ ÿ ı ſ", "pl_PL", "ŁÓDŹ ŻÓŁĆ Ŀ Ÿ I S"},
    {"tiếng việt ệ", "vi_VN", "TIẾNG VIỆT Ệ"},
    {"ｆｕｌｌ", "ja_JP", "ＦＵＬＬ"},
    {"istanbul ılık", "tr_TR.UTF-8", "İSTANBUL ILIK"},
    {"bakı", "az_AZ", "BAKI"},
    {"istanbul", "en_US", "ISTANBUL"},
    {"istanbul", "", "ISTANBUL"},
    {"÷ × µ", "en_US", "÷ × Μ"},
    {"플레이 开始 クリア اكتمل!", "ko_KR", "플레이 开始 クリア اكتمل!"},
    {"<font=\"dejavu\">go</font>", "en", "<FONT=\"DEJAVU\">GO</FONT>"},
    {"", "en", ""},
};

} // namespace

TEST(TextCasing, UpperCasesByTheLocalesRules) {
    for (const CaseRow& row : ROWS)
        EXPECT_EQ(TextCasing::ToUpper(row.text, row.locale), row.expected) << row.text << " in '" << row.locale << "'";
}

TEST(TextCasing, KeepsBytesThatAreNotUtf8) {
    // The literals are split because a hex escape swallows every hex digit after it, so "\xFFb"
    // would be read as one number. A cut sequence must not consume its neighbour: the c after the
    // lone C3 still becomes C.
    const std::string broken = std::string("a\xFF") + "b\xC3" + "c\xE2\x82" + "\xED\xA0\x80" + "\xC0\xAF" + "\xF8z";
    const std::string expected = std::string("A\xFF") + "B\xC3" + "C\xE2\x82" + "\xED\xA0\x80" + "\xC0\xAF" + "\xF8Z";
    EXPECT_EQ(TextCasing::ToUpper(broken, "en"), expected);
    const std::string truncated = "\xC3";
    EXPECT_EQ(TextCasing::ToUpper(truncated, "en"), truncated);
}

TEST(TextCasing, DeviceCultureComesFromTheDeviceLocale) {
    engine::DeviceInfo info;
    info.SetSystemLanguage("tr_TR.UTF-8");
    engine::PlatformServices::SetDeviceInfo(info);
    EXPECT_EQ(TextCasing::ToUpperForDevice("lv. izmir"), "LV. İZMİR");
    // The second locale must take effect at once, so a culture remembered from the first call
    // would fail here.
    info.SetSystemLanguage("fr_FR.UTF-8");
    engine::PlatformServices::SetDeviceInfo(info);
    EXPECT_EQ(TextCasing::ToUpperForDevice("lv. izmir"), "LV. IZMIR");
    engine::PlatformServices::Reset();
}
