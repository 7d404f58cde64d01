/*
 * Checks how text sets and font sets are loaded from JSON and then shown. LoadJson takes one
 * document and either keeps all of it or returns one message, while LoadFolder keeps the good
 * files and returns an error for each bad one. The tests on the game's own folder also require a
 * text and a font for each language, with glyphs for the characters used. The scene test goes the
 * whole way, from the folder through Localise to the string on a Text element.
 */
#include "framework/texts/GameTextCatalog.h"
#include <gtest/gtest.h>
#include <filesystem>
#include <fstream>
#include <unistd.h>
#include "engine/ui/text/FontFace.h"
#include "engine/ui/text/FontLibrary.h"
#include "framework/texts/GameTextComponent.h"
#include "framework/texts/GameTextUtils.h"
#include "TextsFixture.h"

using Frameworks::GameTexts::GameLanguage;
using Frameworks::GameTexts::GameTextCatalog;
using Frameworks::GameTexts::GameTextUtils;
using nlohmann::json;

namespace {

// These are the game's real assets, so editing a text or a font name there can make the tests
// below fail.
const std::string TEXTS_FOLDER = std::string(KNIFELINE_SOURCE_DIR) + "/assets/texts";

// Decodes UTF-8, which the input must already be, as malformed bytes are not reported. The lead
// byte gives the length n and the mask 0x7F >> n keeps its payload bits; each following byte adds
// six more. For "é", bytes C3 A9, n is 2, C3 & 1F is 3, and (3 << 6) | 29 gives E9.
std::u32string CodePoints(const std::string& s) {
    std::u32string out;
    for (std::size_t i = 0; i < s.size();) {
        const auto b = static_cast<unsigned char>(s[i]);
        const int n = b < 0x80 ? 1 : b < 0xE0 ? 2 : b < 0xF0 ? 3 : 4;
        char32_t c = n == 1 ? b : b & (0x7F >> n);
        // The size check keeps a sequence cut off at the end of the string from reading past it.
        for (int k = 1; k < n && i + k < s.size(); ++k) c = (c << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3F);
        out += c;
        i += n;
    }
    return out;
}

} // namespace

TEST(GameTextCatalog, TheGamesTextsAreFilledInEveryLanguage) {
    GameTextCatalog catalog;
    const auto errors = catalog.LoadFolder(TEXTS_FOLDER);
    ASSERT_TRUE(errors.empty()) << errors.front();
    // ASSERT rather than EXPECT, because the lookups below dereference the sets and must not run
    // on a null one.
    for (const char* name : {"HomeHint", "TutorialHint", "PlayButton", "ContinueButton", "RetryButton", "CompleteTitle",
                             "FailTitle", "FailText", "ScoreLabel", "Level"})
        ASSERT_NE(catalog.TextSet(name), nullptr) << name;
    EXPECT_EQ(catalog.TextSet("HomeHint")->English, "Drag to aim, release to throw");
    EXPECT_EQ(catalog.TextSet("PlayButton")->GetTextByLanguage(GameLanguage::French), "Jouer");
    for (const std::string& name : catalog.TextSetNames()) {
        auto set = catalog.TextSet(name);
        // Starts at 1 because loading already refuses a set without English. Field is read instead
        // of GetTextByLanguage, whose fallback to English would hide a missing translation.
        for (int i = 1; i < 12; ++i) {
            const auto language = static_cast<GameLanguage>(i);
            EXPECT_FALSE(set->Field(language)->empty()) << name << " has no " << GameTextUtils::Name(language);
        }
    }
    // Fonts have no fallback, so here English is checked as well and each language needs a font of
    // its own.
    for (const std::string& name : catalog.FontDataNames())
        for (int i = 0; i < 12; ++i)
            EXPECT_NE(catalog.FontData(name)->GetFontAssetByLanguage(static_cast<GameLanguage>(i)), nullptr)
                << name << " has no font for " << GameTextUtils::Name(static_cast<GameLanguage>(i));
}

TEST(GameTextCatalog, EachLanguagesFontCoversEveryCharacterOfItsTexts) {
    GameTextCatalog catalog;
    ASSERT_TRUE(catalog.LoadFolder(TEXTS_FOLDER).empty());
    engine::FontLibrary fonts;
    for (const std::string& fontSet : catalog.FontDataNames()) {
        auto data = catalog.FontData(fontSet);
        for (int i = 0; i < 12; ++i) {
            const auto language = static_cast<GameLanguage>(i);
            // Counts on each font set having an asset for the language, which the test above
            // checks.
            const std::string& fontName = data->GetFontAssetByLanguage(language)->name;
            auto loaded = fonts.Load(fontName);
            // The skip leaves the whole test, so languages and font sets after the first font that
            // is not installed go unchecked.
            if (!loaded) GTEST_SKIP() << "font '" << fontName << "' is not installed here: " << loaded.Error();
            const engine::FontFace* face = fonts.Face(loaded.Value());
            ASSERT_NE(face, nullptr);
            for (const std::string& textSet : catalog.TextSetNames()) {
                const std::string& text = catalog.TextSet(textSet)->GetTextByLanguage(language);
                for (char32_t c : CodePoints(text)) {
                    if (c == U' ') continue;
                    EXPECT_TRUE(face->HasGlyph(c))
                        << fontSet << "/" << GameTextUtils::Name(language) << " font '" << fontName << "' lacks U+"
                        << std::hex << static_cast<int>(c) << " of " << textSet;
                }
            }
        }
    }
}

TEST(GameTextCatalog, RefusesBadSetsWithTheFieldAndTheReason) {
    struct Row {
        const char* json;
        const char* message;
    };
    const Row rows[] = {
        {R"([])", "[GameTextCatalog] t.json: (file): expected an object, got an array"},
        {R"({"texts": {}})", "[GameTextCatalog] t.json: texts: unknown section"},
        {R"({"textSets": []})", "[GameTextCatalog] t.json: textSets: expected an object, got an array"},
        {R"({"textSets": {"A": "x"}})", "[GameTextCatalog] t.json: textSets.A: expected an object, got a string"},
        {R"({"textSets": {"A": {"French": "oui"}}})",
         "[GameTextCatalog] t.json: textSets.A.English: missing or empty (every language falls back to it)"},
        {R"({"textSets": {"A": {"English": ""}}})",
         "[GameTextCatalog] t.json: textSets.A.English: missing or empty (every language falls back to it)"},
        {R"({"textSets": {"A": {"English": "x", "Portuguese": "y"}}})",
         "[GameTextCatalog] t.json: textSets.A.Portuguese: not a language"},
        {R"({"textSets": {"A": {"English": 3}}})",
         "[GameTextCatalog] t.json: textSets.A.English: expected a string, got a number"},
        {R"({"textSets": {"A": {"English": "a\u0007b"}}})",
         "[GameTextCatalog] t.json: textSets.A.English: control characters"},
        {R"({"textSets": {"a b": {"English": "x"}}})",
         "[GameTextCatalog] t.json: textSets.a b: a name is 1 to 64 letters, digits, '_', '.' or '-'"},
        {R"({"fontSets": {"F": {"Korean": ""}}})",
         "[GameTextCatalog] t.json: fontSets.F.Korean: a font name is 1 to 256 bytes"},
        {R"({"fontSets": {"F": {"Korean": "a\"b"}}})",
         "[GameTextCatalog] t.json: fontSets.F.Korean: a font name has no quotes, angle brackets or control "
         "characters"},
        {R"({"fontSets": {"F": {"Korean": null}}})",
         "[GameTextCatalog] t.json: fontSets.F.Korean: expected a font name, got null"},
    };
    for (const Row& row : rows) {
        GameTextCatalog catalog;
        // json::parse throws on bad syntax, so a new row must be well-formed JSON; syntax errors
        // are covered by the folder test.
        auto loaded = catalog.LoadJson(json::parse(row.json), "t.json");
        ASSERT_FALSE(loaded) << row.json;
        EXPECT_EQ(loaded.Error(), row.message);
    }
}

TEST(GameTextCatalog, AFileIsTakenWholeOrNotAtAllAndNamesAreUnique) {
    GameTextCatalog catalog;
    ASSERT_TRUE(catalog.LoadJson(json::parse(R"({"textSets": {"A": {"English": "a", "Korean": "가"}}})"), "one.json"));
    // B and F are valid by themselves. Only the second A is at fault, so their absence afterwards
    // shows that one taken name drops the entire file.
    auto refused = catalog.LoadJson(
        json::parse(
            R"({"textSets": {"B": {"English": "b"}, "A": {"English": "again"}}, "fontSets": {"F": {"English": "X"}}})"),
        "two.json");
    ASSERT_FALSE(refused);
    EXPECT_EQ(refused.Error(), "[GameTextCatalog] two.json: textSets.A: the name is already taken");
    EXPECT_EQ(catalog.TextSet("B"), nullptr) << "nothing of a refused file is kept";
    EXPECT_EQ(catalog.FontData("F"), nullptr);
    EXPECT_EQ(catalog.TextSet("A")->GetTextByLanguage(GameLanguage::Korean), "가");
    // The set from one.json is untouched: Russian falls back to its English "a", not to "again".
    EXPECT_EQ(catalog.TextSet("A")->GetTextByLanguage(GameLanguage::Russian), "a");
}

TEST(GameTextCatalog, AFolderKeepsItsGoodFilesAndNamesTheBadOnes) {
    namespace fs = std::filesystem;
    // The process id keeps test runs going on at the same time out of each other's folder;
    // remove_all then clears what an earlier process with the same id may have left.
    const fs::path dir = fs::temp_directory_path() / ("knifeline-texts-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    // Each stream is a temporary that closes at the end of its statement, so the files are fully
    // written before LoadFolder reads them.
    std::ofstream(dir / "a.json") << R"({"textSets": {"Play": {"English": "Play", "German": "Spielen"}}})";
    // The byte FF cannot occur in UTF-8. An ordinary literal is used because a raw one would write
    // the four characters of the escape instead of the byte.
    std::ofstream(dir / "b.json") << "{\"textSets\": {\"Bad\": {\"English\": \"\xFF\"}}}";
    std::ofstream(dir / "c.json") << R"({"textSets": {"Cut": )";
    std::ofstream(dir / "notes.txt") << "not read";
    GameTextCatalog catalog;
    const auto errors = catalog.LoadFolder(dir.string());
    ASSERT_EQ(errors.size(), 2u);
    // rfind with position 0 finds the text only at the start, so this is a prefix test. It leaves
    // the parser's own wording after the prefix open.
    EXPECT_EQ(errors[0].rfind("[GameTextCatalog] b.json: (file): ", 0), 0u) << errors[0];
    EXPECT_EQ(errors[1].rfind("[GameTextCatalog] c.json: (file): ", 0), 0u) << errors[1];
    EXPECT_EQ(catalog.TextSet("Play")->GetTextByLanguage(GameLanguage::German), "Spielen");
    EXPECT_EQ(catalog.TextSetNames(), std::vector<std::string>{"Play"});
    fs::remove_all(dir);

    GameTextCatalog none;
    const auto missing = none.LoadFolder((dir / "gone").string());
    ASSERT_EQ(missing.size(), 1u);
    EXPECT_EQ(missing[0].rfind("[GameTextCatalog] No text folder at ", 0), 0u);
}

class GameTextCatalogScene : public TextsFixture {};

TEST_F(GameTextCatalogScene, LocaliseShowsTheGamesTextInTheLanguagesFont) {
    GameTextCatalog catalog;
    ASSERT_TRUE(catalog.LoadFolder(TEXTS_FOLDER).empty());
    engine::Text* button = MakeText("RetryButtonLabel");
    button->gameObject().SetActive(true);
    ASSERT_NE(catalog.Localise(*button, "RetryButton", "Default", true), nullptr);
    Frames(1);
    EXPECT_EQ(button->text(), "<font=\"DejaVu Sans\">RETRY</font>");
    // No frame runs between the language change and the check, so both the string and the font tag
    // must change at once.
    controller->SetLanguage(GameLanguage::French);
    EXPECT_EQ(button->text(), "<font=\"DejaVu Sans\">RÉESSAYER</font>");
    controller->SetLanguage(GameLanguage::Korean);
    EXPECT_EQ(button->text(), "<font=\"WenQuanYi Micro Hei\">다시 하기</font>");

    engine::Text* other = MakeText("Other");
    // A failed lookup must leave the object as it was: Localise returns null and attaches no
    // component, whether the text set or the font set is unknown.
    EXPECT_EQ(catalog.Localise(*other, "Nope"), nullptr);
    EXPECT_EQ(catalog.Localise(*other, "PlayButton", "Nope"), nullptr);
    EXPECT_EQ(other->gameObject().GetComponent<Frameworks::GameTexts::GameTextComponent>(), nullptr);
    // The whole list is compared, so the successful Localise and the language changes above must
    // not have logged anything.
    EXPECT_EQ(errors,
              (std::vector<std::string>{"[GameTextCatalog] There is no text set 'Nope' for 'Other'.",
                                        "[GameTextCatalog] There is no font set 'Nope' for 'Other'."}));
}
