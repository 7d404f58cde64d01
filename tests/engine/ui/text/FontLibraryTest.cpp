/*
 * Checks how fonts are found by name or path, registered once and reported when they cannot be
 * loaded. Loading yields an id or an error text, and the id then leads to the face with its names,
 * metrics and glyphs. Tests that need files of their own use a temporary folder, while the rest
 * rely on the DejaVu, Droid and WenQuanYi fonts installed on the machine.
 */
#include "engine/ui/text/FontLibrary.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/ui/text/FontFace.h"
#include "TextTestFonts.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

class FontLibraryTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The test's name is part of the path, so tests running side by side do not share a
        // folder.
        _dir = fs::temp_directory_path() /
            ("knifeline-fonts-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        // Clears what an aborted earlier run may have left, since TearDown would not have run
        // then.
        fs::remove_all(_dir);
        fs::create_directories(_dir);
    }
    void TearDown() override { fs::remove_all(_dir); }

    fs::path _dir;
};

} // namespace

TEST_F(FontLibraryTest, DefaultsGiveALatinMainFontAndACjkFallback) {
    FontLibrary fonts;
    auto main = fonts.LoadDefaults();
    ASSERT_TRUE(main) << main.Error();
    EXPECT_EQ(fonts.Face(main.Value())->Family(), "DejaVu Sans");
    ASSERT_EQ(fonts.Fallbacks().size(), 2u) << "fonts-droid-fallback and fonts-wqy-microhei";
    const FontFace* fallback = fonts.Face(fonts.Fallbacks()[0]);
    EXPECT_EQ(fallback->Family(), "Droid Sans Fallback");
    EXPECT_TRUE(fallback->HasGlyph(U'你'));
    EXPECT_TRUE(fallback->HasGlyph(U'こ'));
    // The main font lacks this character, so Chinese text depends on the fallbacks.
    EXPECT_FALSE(fonts.Face(main.Value())->HasGlyph(U'你'));
    EXPECT_TRUE(fonts.Face(fonts.Fallbacks()[1])->HasGlyph(U'한')) << "Hangul comes from the second fallback";

    const FontFace* face = fonts.Face(main.Value());
    EXPECT_GT(face->Ascender(), 0.5f);
    EXPECT_LT(face->Descender(), 0.0f);
    // The descender is negative, so subtracting it adds the depth below the baseline. The small
    // tolerance allows for float rounding when there is no extra line gap.
    EXPECT_GT(face->LineHeight(), face->Ascender() - face->Descender() - 1e-6f);
}

// Case, spaces, hyphens and underscores make no difference. One library serves all six queries,
// three for Book and three for Bold, so exactly two fonts remain.
TEST_F(FontLibraryTest, FamiliesAreFoundByLooseNames) {
    struct Case {
        const char* query;
        const char* style;
    } cases[] = {
        {"DejaVu Sans", "Book"},      {"dejavu sans", "Book"},     {"DejaVuSans", "Book"},
        {"DejaVu Sans Bold", "Bold"}, {"DejaVuSans-Bold", "Bold"}, {"dejavu_sans_bold", "Bold"},
    };
    FontLibrary fonts;
    for (const auto& c : cases) {
        auto id = fonts.Load(c.query);
        ASSERT_TRUE(id) << c.query << ": " << id.Error();
        EXPECT_EQ(fonts.Face(id.Value())->Family(), "DejaVu Sans") << c.query;
        EXPECT_EQ(fonts.Face(id.Value())->Style(), c.style) << c.query;
    }
    EXPECT_EQ(fonts.Count(), 2) << "each file is loaded once";
}

// Both files report the family "DejaVu Sans", so a lookup that settled for any loaded font of that
// family would hand back the bold one here.
TEST_F(FontLibraryTest, BoldLoadedFirstDoesNotAnswerForTheRegularFamily) {
    FontLibrary fonts;
    auto bold = fonts.Load("DejaVu Sans Bold");
    ASSERT_TRUE(bold);
    auto regular = fonts.Load("DejaVu Sans");
    ASSERT_TRUE(regular);
    EXPECT_NE(bold.Value(), regular.Value());
    EXPECT_EQ(fonts.Face(regular.Value())->Style(), "Book");
}

TEST_F(FontLibraryTest, SameFileTwiceIsOneFontWithBothNames) {
    FontLibrary fonts;
    auto first = fonts.Load("DejaVu Sans");
    ASSERT_TRUE(first);
    std::string path = fonts.Face(first.Value())->Path();
    // The path is already loaded, so this returns the existing id and only adds a name to it.
    auto second = fonts.LoadFile(path, "Title");
    ASSERT_TRUE(second);
    EXPECT_EQ(first.Value(), second.Value());
    EXPECT_EQ(fonts.Find("Title"), first.Value());
    EXPECT_EQ(fonts.Find("title"), first.Value());
    EXPECT_EQ(fonts.Find("Nope"), NO_FONT);
    // An empty name is treated like an unknown one and matches nothing.
    EXPECT_EQ(fonts.Find(""), NO_FONT);
}

TEST_F(FontLibraryTest, AddedFoldersAreSearchedRecursivelyFirst) {
    FontLibrary probe;
    auto bold = probe.Load("DejaVu Sans Bold");
    ASSERT_TRUE(bold);
    fs::create_directories(_dir / "deep" / "er");
    // Only the file name is new; the names inside the font stay as they were. The query below can
    // therefore match by file name alone, with a space in place of the hyphen.
    fs::copy_file(probe.Face(bold.Value())->Path(), _dir / "deep" / "er" / "Knifeline-Title.ttf");

    FontLibrary fonts;
    fonts.AddSearchFolder(_dir.string());
    EXPECT_EQ(fonts.SearchFolders().front(), _dir.string());
    auto id = fonts.Load("Knifeline Title");
    ASSERT_TRUE(id) << id.Error();
    EXPECT_NE(fonts.Face(id.Value())->Path().find("Knifeline-Title.ttf"), std::string::npos);
}

TEST_F(FontLibraryTest, MissingOrBrokenFontsAreClearErrors) {
    // The temporary stream closes at the end of this statement, so the file is complete before it
    // is loaded.
    std::ofstream(_dir / "notes.ttf") << "this is not a font";
    FontLibrary fonts;
    fonts.AddSearchFolder(_dir.string());
    // Read after the folder is added, so the comparison at the end covers the failed loads alone:
    // they must register nothing and leave the generation unchanged.
    std::uint32_t generation = fonts.Generation();

    auto family = fonts.Load("No Such Family 42");
    ASSERT_FALSE(family);
    EXPECT_NE(family.Error().find("\"No Such Family 42\" not found"), std::string::npos) << family.Error();
    EXPECT_NE(family.Error().find(_dir.string()), std::string::npos) << "names the folders searched";

    auto file = fonts.LoadFile((_dir / "absent.ttf").string());
    ASSERT_FALSE(file);
    EXPECT_NE(file.Error().find("Font file not found"), std::string::npos) << file.Error();

    auto broken = fonts.LoadFile((_dir / "notes.ttf").string());
    ASSERT_FALSE(broken);
    EXPECT_NE(broken.Error().find("Not a font file"), std::string::npos) << broken.Error();

    auto empty = fonts.Load("");
    EXPECT_FALSE(empty);

    EXPECT_EQ(fonts.Count(), 0);
    EXPECT_EQ(fonts.Generation(), generation);
    EXPECT_EQ(fonts.Face(NO_FONT), nullptr);
    // Nothing was loaded, so 7 is no valid id and gives null, just as NO_FONT does.
    EXPECT_EQ(fonts.Face(7), nullptr);
}

TEST_F(FontLibraryTest, FallbacksAreUniqueAndMustBeLoaded) {
    FontLibrary fonts;
    auto main = fonts.Load("DejaVu Sans");
    ASSERT_TRUE(main);
    fonts.AddFallback(main.Value());
    fonts.AddFallback(main.Value());
    // No font has this id, so the call is ignored, and the repeated main font counts once.
    fonts.AddFallback(12);
    EXPECT_EQ(fonts.Fallbacks(), std::vector<FontId>{main.Value()});
}
