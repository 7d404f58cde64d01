/*
 * Pixel-exact tests for texture operations that work in place (turning, flipping, merging,
 * filling, stamping and loading raw bytes), and for cloning and saving to disk. Small images are
 * written top row first and turned over into the texture's bottom-up y by Picture, and SamePicture
 * compares results by size and then by pixel. The texture's version counter stands for an apply: a
 * test reads it just before the call and expects it to be the same or one higher afterwards. The
 * saving tests share a fixture that gives them a temporary folder, made before the test and
 * deleted after it.
 */
#include "framework/utils/TextureUtils.h"
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <unistd.h>
#include <vector>
#include <gtest/gtest.h>

using engine::Color32;
using engine::Texture2D;
using Frameworks::Utils::TextureUtils;
using Rotation = TextureUtils::TextureRotation;
using Flip = TextureUtils::TextureFlipDirection;

namespace {

// The six colours differ from one another, so a misplaced pixel shows. E and F also have alphas of
// 4 and 8, so pictures that hold them check that alpha travels with the colour.
const Color32 A(255, 0, 0, 255), B(0, 255, 0, 255), C(0, 0, 255, 255), D(9, 9, 9, 255), E(1, 2, 3, 4), F(5, 6, 7, 8);

// A texture from rows written top row first, as the picture reads.
Texture2D Picture(std::vector<std::vector<Color32>> topDown) {
    // The width comes from the first row, so there must be at least one row, and the others must
    // be at least as long because the indexing below is unchecked.
    const int h = static_cast<int>(topDown.size()), w = static_cast<int>(topDown.front().size());
    Texture2D t(w, h);
    // Row r is stored at y = h - 1 - r. With two rows, the first lands at y 1 and the second at y
    // 0.
    for (int r = 0; r < h; ++r)
        for (int x = 0; x < w; ++x)
            t.SetPixel(x, h - 1 - r, topDown[static_cast<std::size_t>(r)][static_cast<std::size_t>(x)]);
    return t;
}

::testing::AssertionResult SamePicture(const Texture2D& actual, const Texture2D& expected) {
    // The sizes must match before the loop runs, since it reads both textures at the same
    // coordinates. A quarter turn that forgot to swap width and height is reported here.
    if (actual.width() != expected.width() || actual.height() != expected.height())
        return ::testing::AssertionFailure() << "size " << actual.width() << " x " << actual.height() << ", expected "
                                             << expected.width() << " x " << expected.height();
    for (int y = 0; y < actual.height(); ++y)
        for (int x = 0; x < actual.width(); ++x)
            if (!(actual.GetPixel(x, y) == expected.GetPixel(x, y)))
                return ::testing::AssertionFailure() << "pixel (" << x << ", " << y << ") differs";
    return ::testing::AssertionSuccess();
}

} // namespace

TEST(TextureUtilsRotate, QuarterTurnsOfATwoByOneImage) {
    // A quarter turn has to swap the sides, from 2 x 1 to 1 x 2. With two pixels left, turning the
    // wrong way shows as A and B exchanged.
    Texture2D left = Picture({{A, B}});
    TextureUtils::Rotate(left, Rotation::Left, false);
    EXPECT_TRUE(SamePicture(left, Picture({{B}, {A}}))) << "B at the top, A at the bottom";
    Texture2D right = Picture({{A, B}});
    TextureUtils::Rotate(right, Rotation::Right, false);
    EXPECT_TRUE(SamePicture(right, Picture({{A}, {B}})));
}

struct TurnCase {
    // Becomes the suffix of the test's name, so it must be unique within the suite and consist of
    // characters that GoogleTest accepts in names.
    const char* name;
    Rotation rotation;
    std::vector<std::vector<Color32>> expected;
};

class TextureUtilsTurn : public ::testing::TestWithParam<TurnCase> {};

// The picture  A B C / D E F  (three wide, two high) turned each way.
TEST_P(TextureUtilsTurn, TurnsAThreeByTwoPicture) {
    Texture2D t = Picture({{A, B, C}, {D, E, F}});
    TextureUtils::Rotate(t, GetParam().rotation, false);
    EXPECT_TRUE(SamePicture(t, Picture(GetParam().expected)));
}

// A left turn makes the right column C, F the top row. A right turn makes the left column, read
// upwards as D, A, the top row. The half circle keeps the 3 x 2 size and reverses the reading
// order.
INSTANTIATE_TEST_SUITE_P(Cases, TextureUtilsTurn,
                         ::testing::Values(TurnCase{"Left", Rotation::Left, {{C, F}, {B, E}, {A, D}}},
                                           TurnCase{"Right", Rotation::Right, {{D, A}, {E, B}, {F, C}}},
                                           TurnCase{"HalfCircle", Rotation::HalfCircle, {{F, E, D}, {C, B, A}}}),
                         [](const auto& param) { return std::string(param.param.name); });

TEST(TextureUtilsRotate, FourLeftTurnsGiveBackTheImageAndApplyFollowsTheFlag) {
    const Texture2D start = Picture({{A, B, C}, {D, E, F}});
    Texture2D t = start;
    // Read after the copy is made, so the baseline is the counter of t itself and not that of
    // start.
    const auto version = t.version();
    // The size goes 3 x 2, 2 x 3, 3 x 2, 2 x 3, 3 x 2, so both shapes are used as input to a turn.
    for (int i = 0; i < 4; ++i) TextureUtils::Rotate(t, Rotation::Left, false);
    EXPECT_TRUE(SamePicture(t, start));
    EXPECT_EQ(t.version(), version);
    TextureUtils::Rotate(t, Rotation::Right, true);
    EXPECT_EQ(t.version(), version + 1);
}

TEST(TextureUtilsFlip, MirrorsRowsOrColumnsAndComposesToAHalfTurn) {
    Texture2D v = Picture({{A, B, C}, {D, E, F}});
    TextureUtils::Flip(v, Flip::Vertical, false);
    EXPECT_TRUE(SamePicture(v, Picture({{D, E, F}, {A, B, C}})));
    TextureUtils::Flip(v, Flip::Vertical, false);
    EXPECT_TRUE(SamePicture(v, Picture({{A, B, C}, {D, E, F}}))) << "twice gives back the start";

    Texture2D h = Picture({{A, B, C}, {D, E, F}});
    TextureUtils::Flip(h, Flip::Horizontal, false);
    EXPECT_TRUE(SamePicture(h, Picture({{C, B, A}, {F, E, D}})));

    // Odd heights keep the middle row in place.
    Texture2D both = Picture({{A, B}, {C, D}, {E, F}});
    // Copied before the flips, so both routes start from the same picture. Vertical gives E F / C
    // D / A B, then horizontal gives F E / D C / B A, which is what the half turn must give in one
    // step.
    Texture2D half = both;
    TextureUtils::Flip(both, Flip::Vertical, false);
    TextureUtils::Flip(both, Flip::Horizontal, false);
    TextureUtils::Rotate(half, Rotation::HalfCircle, false);
    EXPECT_TRUE(SamePicture(both, half));
}

TEST(TextureUtilsMerge, CentresAnOpaquePixelOnTheMiddleOfAThreeByThree) {
    Texture2D target(3, 3);
    TextureUtils::Fill(target, B, false);
    Texture2D dot(1, 1);
    dot.SetPixel(0, 0, A);
    // Taken after the fill and the pixel write, so a change can come from Merge alone.
    const auto version = target.version();
    // The offset is 3/2 - 1/2 = 1 - 0 = 1 in integer arithmetic, which is the middle pixel on both
    // axes.
    TextureUtils::Merge(target, dot);
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 3; ++x) EXPECT_EQ(target.GetPixel(x, y), (x == 1 && y == 1) ? A : B) << x << ", " << y;
    EXPECT_EQ(target.version(), version) << "merge does not apply";
}

TEST(TextureUtilsMerge, BlendsByTheSourceAlphaAndCentresWithIntegerHalves) {
    // 2 x 2 onto 5 x 4: offsets 5/2 - 1 = 1 and 4/2 - 1 = 1.
    Texture2D target(5, 4);
    TextureUtils::Fill(target, Color32(0, 0, 0, 0), false);
    Texture2D merge(2, 2);
    TextureUtils::Fill(merge, Color32(255, 100, 0, 51), false);
    TextureUtils::Merge(target, merge);
    // The weight is 51 / 255 = 0.2, so red is 51, green is 20 and alpha is 51 * 0.2 = 10.2, stored
    // as 10. Checking the blend against literal numbers first keeps the loop below from merely
    // comparing Merge with Blend.
    const Color32 blended = TextureUtils::Blend(Color32(255, 100, 0, 51), Color32(0, 0, 0, 0), 51 / 255.0f);
    EXPECT_EQ(blended, Color32(51, 20, 0, 10));
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 5; ++x) {
            // Offset 1 and size 2 cover x 1 to 2 and y 1 to 2. On the width of five this leaves
            // one free column on the left and two on the right.
            const bool inside = x >= 1 && x <= 2 && y >= 1 && y <= 2;
            EXPECT_EQ(target.GetPixel(x, y), inside ? blended : Color32(0, 0, 0, 0)) << x << ", " << y;
        }
}

TEST(TextureUtilsMerge, RefusesATextureLargerInEitherDirection) {
    Texture2D target(3, 3);
    TextureUtils::Fill(target, B, false);
    // The 4 x 1 and 1 x 4 sizes are each too large on a single axis and have fewer pixels than the
    // target, so a check on the pixel count would let them through.
    for (auto [w, h] : {std::pair{4, 1}, std::pair{1, 4}, std::pair{4, 4}}) {
        Texture2D big(w, h);
        TextureUtils::Fill(big, A, false);
        EXPECT_THROW(TextureUtils::Merge(target, big), std::invalid_argument) << w << " x " << h;
    }
    // The refusal has to come before the first write, so the target still holds its fill after
    // three failed calls.
    for (const Color32& c : target.GetPixels32()) EXPECT_EQ(c, B);
}

TEST(TextureUtilsReadFromBytes, TakesBlueGreenRedAlphaRowsFromTheTop) {
    Texture2D one(1, 1);
    const std::vector<std::uint8_t> red = {0, 0, 255, 255};
    const auto version = one.version();
    TextureUtils::ReadFromBytes(one, red);
    EXPECT_EQ(one.GetPixel(0, 0), Color32(255, 0, 0, 255));
    EXPECT_EQ(one.version(), version + 1) << "applied";

    Texture2D two(2, 2);
    const std::vector<std::uint8_t> bytes = {
        1, 2,  3,  4,  5,  6,  7,  8, // top row, left to right
        9, 10, 11, 12, 13, 14, 15, 16, // bottom row
    };
    TextureUtils::ReadFromBytes(two, bytes);
    // The first four bytes 1, 2, 3, 4 are blue, green, red, alpha of the top left pixel. They
    // arrive at y 1 as red 3, green 2, blue 1, alpha 4.
    EXPECT_EQ(two.GetPixel(0, 1), Color32(3, 2, 1, 4));
    EXPECT_EQ(two.GetPixel(1, 1), Color32(7, 6, 5, 8));
    EXPECT_EQ(two.GetPixel(0, 0), Color32(11, 10, 9, 12));
    EXPECT_EQ(two.GetPixel(1, 0), Color32(15, 14, 13, 16));
}

TEST(TextureUtilsReadFromBytes, RefusesAnyOtherByteCount) {
    Texture2D t(2, 2);
    TextureUtils::Fill(t, B, false);
    // A 2 x 2 texture needs 2 * 2 * 4 = 16 bytes. 15 and 17 miss by one on either side, and 4 is
    // the number of pixels instead of bytes.
    for (std::size_t n : {0u, 15u, 17u, 4u}) {
        const std::vector<std::uint8_t> bytes(n, 7);
        EXPECT_THROW(TextureUtils::ReadFromBytes(t, bytes), std::invalid_argument) << n;
    }
    for (const Color32& c : t.GetPixels32()) EXPECT_EQ(c, B);
}

TEST(TextureUtilsFill, FillsClearsAndAppliesOnlyWhenAsked) {
    Texture2D t(2, 3);
    const auto version = t.version();
    TextureUtils::Fill(t, E, false);
    for (const Color32& c : t.GetPixels32()) EXPECT_EQ(c, E);
    EXPECT_EQ(t.version(), version);
    // Clearing writes zero to the alpha as well as to the colours, and the true flag raises the
    // version once.
    TextureUtils::Clear(t, true);
    for (const Color32& c : t.GetPixels32()) EXPECT_EQ(c, Color32(0, 0, 0, 0));
    EXPECT_EQ(t.version(), version + 1);
}

TEST(TextureUtilsClone, CopiesSizeAndPixelsIntoANewAppliedTexture) {
    Texture2D t = Picture({{A, B, C}, {D, E, F}});
    auto copy = TextureUtils::Clone(t);
    ASSERT_NE(copy, nullptr);
    EXPECT_NE(copy->Handle(), t.Handle());
    EXPECT_TRUE(SamePicture(*copy, t));
    EXPECT_GT(copy->version(), 1u);
    TextureUtils::Fill(*copy, A, false);
    // Pixel (0, 0) is the bottom left corner, hence D and not A. With shared pixels the fill of
    // the copy would have turned it into A.
    EXPECT_EQ(t.GetPixel(0, 0), D) << "the copy does not share pixels";
}

TEST(TextureUtilsStamp, AlphaZeroKeepsThePixelAndAnyOtherAlphaReplacesIt) {
    Texture2D t(2, 1);
    TextureUtils::Fill(t, Color32(10, 20, 30, 40), false);
    // Alpha 1 is the smallest that is not zero. The stamp must copy it outright, since a blend at
    // 1/255 would leave red close to 10 instead of 200.
    const std::vector<Color32> colors = {Color32(200, 0, 0, 1), Color32(99, 99, 99, 0)};
    TextureUtils::SetPixels32WithAlpha(t, 0, 0, 2, 1, colors);
    EXPECT_EQ(t.GetPixel(0, 0), Color32(200, 0, 0, 1)) << "alpha included";
    EXPECT_EQ(t.GetPixel(1, 0), Color32(10, 20, 30, 40));
}

TEST(TextureUtilsStamp, PlacesBlockRowsFromTheBottomAndReturnsTheMeanRed) {
    Texture2D t(4, 3);
    TextureUtils::Clear(t, false);
    // Two rows of two at (1, 1): row y 1 gets the first pair, row y 2 the second.
    const std::vector<Color32> colors = {Color32(40, 0, 0, 255), Color32(80, 0, 0, 255), Color32(120, 0, 0, 255),
                                         Color32(160, 0, 0, 255)};
    // The height of 99 does not fit the four colours given. The block still ends after two rows,
    // when the colours run out.
    const float mean = TextureUtils::SetPixels32WithAlpha(t, 1, 1, 2, 99, colors);
    EXPECT_EQ(t.GetPixel(1, 1).r, 40);
    EXPECT_EQ(t.GetPixel(2, 1).r, 80);
    EXPECT_EQ(t.GetPixel(1, 2).r, 120);
    EXPECT_EQ(t.GetPixel(2, 2).r, 160);
    EXPECT_EQ(t.GetPixel(3, 1).r, 0);
    // The reds add up to 40 + 80 + 120 + 160 = 400, and the divisor is the 4 * 3 = 12 pixels of
    // the whole texture, not the four that were stamped.
    EXPECT_FLOAT_EQ(mean, 400.0f / 12.0f);
}

TEST(TextureUtilsStamp, SkipsPixelsBeforeTheStartAndStopsAtTheEnd) {
    Texture2D t(2, 2);
    TextureUtils::Clear(t, false);
    // Eight colours at width 2 make four rows, for y -1 to 2. The middle two fill the texture and
    // the last one lies past its end.
    const std::vector<Color32> colors(8, A);
    // Starts one row below the texture: the first row of the block is skipped.
    TextureUtils::SetPixels32WithAlpha(t, 0, -1, 2, 4, colors);
    for (const Color32& c : t.GetPixels32()) EXPECT_EQ(c, A);
    // A block wider than the texture is not clipped: its row runs on into
    // the next one, and the step to the block's next row goes back by one.
    Texture2D u(2, 2);
    TextureUtils::Clear(u, false);
    const std::vector<Color32> distinct = {A, B, C, D, E, F};
    // Counting pixels as y * 2 + x, the block starts at 1, so A, B, C go to 1, 2, 3. The next
    // block row starts one texture row later, at 1 + 2 = 3, where D replaces C, and E would go to
    // 4.
    TextureUtils::SetPixels32WithAlpha(u, 1, 0, 3, 2, distinct);
    EXPECT_EQ(u.GetPixel(0, 0), Color32(0, 0, 0, 0));
    EXPECT_EQ(u.GetPixel(1, 0), A);
    EXPECT_EQ(u.GetPixel(0, 1), B);
    EXPECT_EQ(u.GetPixel(1, 1), D) << "C, then D over it; E would be past the end";
}

TEST(TextureUtilsStamp, RefusesABlockWidthBelowOne) {
    Texture2D t(2, 2);
    const std::vector<Color32> colors(4, A);
    EXPECT_THROW(TextureUtils::SetPixels32WithAlpha(t, 0, 0, 0, 1, colors), std::invalid_argument);
    EXPECT_THROW(TextureUtils::SetPixels32WithAlpha(t, 0, 0, -3, 1, colors), std::invalid_argument);
    // Nothing was filled beforehand, so this also relies on a new texture starting out as zeros.
    for (const Color32& c : t.GetPixels32()) EXPECT_EQ(c, Color32(0, 0, 0, 0));
}

class TextureUtilsFiles : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test programs running side by side apart, and the test name does
        // the same for tests within one program.
        dir = std::filesystem::temp_directory_path() /
            ("knifeline-tex-" + std::to_string(::getpid()) + "-" +
             ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(dir);
    }
    // GoogleTest calls this even after a failed ASSERT, so the folder goes away in that case too.
    void TearDown() override { std::filesystem::remove_all(dir); }
    // Binary mode keeps bytes from being translated. A file that cannot be opened gives an empty
    // vector, not an error.
    static std::vector<std::uint8_t> ReadAll(const std::filesystem::path& path) {
        std::ifstream in(path, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    std::filesystem::path dir;
};

TEST_F(TextureUtilsFiles, SaveToFileWritesAPngThatReadsBackExactly) {
    Texture2D t = Picture({{A, B, C}, {D, E, F}});
    const auto path = dir / "picture.png";
    { std::ofstream(path) << "an older, longer file that must be replaced entirely"; }
    ASSERT_TRUE(TextureUtils::SaveToFile(t, path.string()).IsOk());
    // The 1 x 1 size is a placeholder that LoadImage must replace with 3 x 2, which SamePicture
    // checks along with the alphas of E and F.
    Texture2D back(1, 1);
    ASSERT_TRUE(back.LoadImage(ReadAll(path)).IsOk());
    EXPECT_TRUE(SamePicture(back, t));
}

TEST_F(TextureUtilsFiles, SaveToJpgWritesAJpegAtQualityEighty) {
    Texture2D t(32, 32);
    // Red rises with x and green with y, up to 31 * 8 = 248, which still fits a byte. A smooth
    // ramp loses little in JPEG, and it shows which way up the image is.
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x)
            t.SetPixel(x, y, Color32(static_cast<std::uint8_t>(x * 8), static_cast<std::uint8_t>(y * 8), 90, 255));
    const auto path = dir / "picture.jpg";
    ASSERT_TRUE(TextureUtils::SaveToJPG(t, path.string()).IsOk());
    const auto bytes = ReadAll(path);
    // Comparing with a direct encoding at the constant checks the quality setting, which decoded
    // pixels could hardly show.
    EXPECT_EQ(bytes, t.EncodeToJPG(TextureUtils::JPG_QUALITY));
    Texture2D back(1, 1);
    ASSERT_TRUE(back.LoadImage(bytes).IsOk());
    EXPECT_EQ(back.width(), 32);
    // The exact values were 30 * 8 = 240 and 2 * 8 = 16, and the margin of 16 allows for lossy
    // coding. An image loaded upside down would have green near 29 * 8 = 232.
    EXPECT_NEAR(back.GetPixel(30, 2).r, 240, 16);
    EXPECT_NEAR(back.GetPixel(30, 2).g, 16, 16);
}

TEST_F(TextureUtilsFiles, AFolderThatCannotBeWrittenGivesAFailureWithAMessage) {
    Texture2D t(1, 1);
    // The subfolder is never created, so the file cannot be opened. The failure must come back in
    // the result, not as an exception.
    const auto result = TextureUtils::SaveToFile(t, (dir / "missing" / "picture.png").string());
    EXPECT_FALSE(result.IsOk());
    EXPECT_FALSE(result.Error().empty());
}
