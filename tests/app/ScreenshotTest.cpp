// The game drawn in a window without any display (SDL's offscreen driver):
// screenshots of the loader, the home screen, the aim, a hit, the complete
// and the fail screens, checked region by region.
#include <gtest/gtest.h>
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <iterator>
#include <filesystem>
#include <fstream>
#include "engine/render/ImageCodec.h"
#include "tests/app/ProcessRun.h"

namespace fs = std::filesystem;
using engine::Color32;

namespace {

class Screenshots : public ::testing::Test {
protected:
    void SetUp() override {
        dir = fs::temp_directory_path() / ("knifeline-shots-" + std::to_string(::getpid()));
        fs::create_directories(dir / "levels");
        std::ofstream(dir / "levels/01.json")
            << R"({"knifeCount": 1, "knifeDuration": 1, "objects": [{"type": "Apple", "position": [0, 1.5, 12]},
                 {"type": "Obstacle", "position": [4, 1.5, 16], "size": [4, 2, 0.5]}]})";
        ::setenv("SDL_VIDEODRIVER", "offscreen", 1);
    }
    void TearDown() override { fs::remove_all(dir); }

    // Runs the windowed game with a script and returns its screenshot; skips
    // where no window and GL context can be made.
    engine::DecodedImage Shot(const std::string& name, const std::string& script, double at, bool loader = false,
                              const std::string& levels = "levels") {
        std::ofstream(dir / (name + ".txt")) << script;
        std::vector<std::string> args = {
            "--prefs",      (dir / (name + ".json")).string(), "--levels-dir", (dir / levels).string(),
            "--screenshot", (dir / (name + ".png")).string(),  "--at",         std::to_string(at)};
        if (script == "bot") {
            args.push_back("--bot");
        } else {
            args.push_back("--script");
            args.push_back((dir / (name + ".txt")).string());
        }
        if (!loader) args.push_back("--no-loader");
        auto run = ProcessRun::Of(args, (dir / (name + ".out")).string());
        if (run.output.find("No display available") != std::string::npos || !fs::exists(dir / (name + ".png")))
            return {};
        std::ifstream in(dir / (name + ".png"), std::ios::binary);
        std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), {});
        if (const char* keep = std::getenv("KNIFELINE_KEEP_SHOTS"))
            fs::copy_file(dir / (name + ".png"), fs::path(keep) / (name + ".png"),
                          fs::copy_options::overwrite_existing);
        auto decoded = engine::ImageCodec::Decode(bytes);
        return decoded ? decoded.Value() : engine::DecodedImage{};
    }
    // A folder holding one level file, to name as Shot's `levels`.
    std::string OneLevel(const std::string& folder, const std::string& json) {
        fs::create_directories(dir / folder);
        std::ofstream(dir / folder / "01.json") << json;
        return folder;
    }
    // Mean colour of a region given in fractions of the picture from its top-left.
    static Color32 Mean(const engine::DecodedImage& img, float x0, float y0, float x1, float y1) {
        long r = 0, g = 0, b = 0, n = 0;
        for (int y = int((1 - y1) * img.height); y < int((1 - y0) * img.height); ++y)
            for (int x = int(x0 * img.width); x < int(x1 * img.width); ++x) {
                const Color32& c = img.pixels[std::size_t(y) * std::size_t(img.width) + std::size_t(x)];
                r += c.r, g += c.g, b += c.b, ++n;
            }
        if (n == 0) return {};
        return Color32(std::uint8_t(r / n), std::uint8_t(g / n), std::uint8_t(b / n));
    }
    // Pixels of a region (fractions from the top-left) that are near white, as the guide's line is.
    static int WhitePixels(const engine::DecodedImage& img, float x0, float y0, float x1, float y1) {
        int n = 0;
        for (int y = int((1 - y1) * img.height); y < int((1 - y0) * img.height); ++y)
            for (int x = int(x0 * img.width); x < int(x1 * img.width); ++x) {
                const Color32& c = img.pixels[std::size_t(y) * std::size_t(img.width) + std::size_t(x)];
                n += c.r > 235 && c.g > 235 && c.b > 235;
            }
        return n;
    }
    // Pixels of a region (fractions from the top-left) that pass `test`.
    template <class Test>
    static int Count(const engine::DecodedImage& img, float x0, float y0, float x1, float y1, Test test) {
        int n = 0;
        for (int y = int((1 - y1) * img.height); y < int((1 - y0) * img.height); ++y)
            for (int x = int(x0 * img.width); x < int(x1 * img.width); ++x)
                n += test(img.pixels[std::size_t(y) * std::size_t(img.width) + std::size_t(x)]) ? 1 : 0;
        return n;
    }
    static int Distance(Color32 a, Color32 b) {
        return std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b);
    }
    // Where the pixels of a region (fractions from the top-left) that pass
    // `test` lie: their count, centre and bounds, in pixels from the top-left.
    struct Spread {
        int count = 0;
        float x = 0, y = 0;
        int left = 0, top = 0, right = -1, bottom = -1;
        int Width() const { return right - left + 1; }
        int Height() const { return bottom - top + 1; }
    };
    template <class Test>
    static Spread SpreadOf(const engine::DecodedImage& img, float x0, float y0, float x1, float y1, Test test) {
        Spread s;
        for (int row = int((1 - y1) * img.height); row < int((1 - y0) * img.height); ++row)
            for (int x = int(x0 * img.width); x < int(x1 * img.width); ++x) {
                if (!test(img.pixels[std::size_t(row) * std::size_t(img.width) + std::size_t(x)])) continue;
                const int y = img.height - 1 - row;
                if (s.count == 0) s.left = s.right = x, s.top = s.bottom = y;
                s.left = std::min(s.left, x), s.right = std::max(s.right, x);
                s.top = std::min(s.top, y), s.bottom = std::max(s.bottom, y);
                s.x += float(x), s.y += float(y), ++s.count;
            }
        if (s.count > 0) s.x /= float(s.count), s.y /= float(s.count);
        return s;
    }
    // The knife's own colours: steel, gold and wood, where the floor, the
    // trail over it and the guide are green-tinted or white.
    static bool Steel(Color32 c) { return c.g - c.r < 20 && c.b >= c.r && std::min({c.r, c.g, c.b}) <= 235; }
    static bool Warm(Color32 c) { return c.r > c.g + 30; }
    static bool KnifeColour(Color32 c) { return Warm(c) || Steel(c); }
    fs::path dir;
};

#define REQUIRE_SHOT(img) \
    if ((img).width == 0) GTEST_SKIP() << "no window or GL context here"

} // namespace

TEST_F(Screenshots, TheCoverIsBlackAtTheStart) {
    auto img = Shot("black", "", 0.02);
    REQUIRE_SHOT(img);
    const Color32 all = Mean(img, 0, 0, 1, 1);
    EXPECT_LT(all.r + all.g + all.b, 10);
}

TEST_F(Screenshots, TheLoaderShowsTheNameOverItsBarAndNothingAlongTheBottomEdge) {
    auto img = Shot("loader", "", 2.0, true);
    REQUIRE_SHOT(img);
    const Color32 middle = Mean(img, 0.2f, 0.69f, 0.3f, 0.71f);
    const Color32 corner = Mean(img, 0, 0, 0.1f, 0.1f);
    EXPECT_GT(Distance(middle, corner), 30) << "the bar stands out";
    // The name in white letters, and the knife's steel above it.
    const float area = float(img.width * img.height);
    EXPECT_GT(float(WhitePixels(img, 0.1f, 0.42f, 0.9f, 0.51f)), 0.08f * area * 0.8f * 0.09f) << "the game's name";
    const int knife = Count(img, 0.35f, 0.36f, 0.75f, 0.41f, [&](Color32 c) { return Distance(c, corner) > 200; });
    EXPECT_GT(float(knife), 0.3f * area * 0.4f * 0.05f) << "the knife over the name";
    // The loading screen's bottom rows are its backdrop from edge to edge.
    const float row = 1.0f / float(img.height);
    const int stray = Count(img, 0, 1 - 3 * row, 1, 1, [&](Color32 c) { return Distance(c, corner) > 30; });
    EXPECT_EQ(stray, 0) << "a line along the bottom edge";
}

TEST_F(Screenshots, TheHomeScreenShowsTheLevelTagAndThePlayButton) {
    auto img = Shot("home", "", 1.5);
    REQUIRE_SHOT(img);
    const Color32 sky = Mean(img, 0.02f, 0.25f, 0.08f, 0.28f);
    EXPECT_GT(Distance(Mean(img, 0.4f, 0.72f, 0.6f, 0.78f), sky), 60) << "the play button";
    EXPECT_GT(Distance(Mean(img, 0.35f, 0.18f, 0.65f, 0.22f), sky), 60) << "the level tag";
    EXPECT_GT(Mean(img, 0.4f, 0.72f, 0.6f, 0.78f).r, 200) << "a warm, bright button";
    EXPECT_LT(WhitePixels(img, 0.4f, 0.42f, 0.6f, 0.69f), 20) << "no guide without a knife in the hand";
}

TEST_F(Screenshots, TheGuideShowsWhileAiming) {
    auto img = Shot("aim", "2.0 tap PlayButton\n3.8 down 270 300\n3.9 move 250 300\n", 4.5);
    REQUIRE_SHOT(img);
    const Color32 ground = Mean(img, 0.05f, 0.6f, 0.15f, 0.65f);
    // The apple ahead of the knife, and the guide's line running to it.
    EXPECT_GT(Distance(Mean(img, 0.45f, 0.46f, 0.55f, 0.52f), ground), 40);
    EXPECT_GT(WhitePixels(img, 0.4f, 0.42f, 0.6f, 0.69f), 200) << "the guide's line";
    // With the last knife in the hand no icon is left, and no empty panel
    // marks their place: across the top of their strip the floor runs on.
    const int top = int(230.0f / 2340.0f * float(img.height)), columns = int(0.36f * float(img.width));
    int edges = 0;
    for (int i = 0; i < columns; ++i) {
        const int x = int(0.06f * float(img.width)) + i;
        auto at = [&](int row) { return img.pixels[std::size_t(row) * std::size_t(img.width) + std::size_t(x)]; };
        edges += Distance(at(top - 4), at(top + 4)) > 12;
    }
    EXPECT_LT(edges, columns / 10) << "an empty panel's edge along the knives' strip";
}

TEST_F(Screenshots, AQuickThrowLeavesNoGuideBehind) {
    // A knife that flies far, so a throw made while it still slides into the hand reaches the apple.
    const std::string farLevel = OneLevel(
        "far", R"({"knifeCount": 1, "knifeDuration": 4, "objects": [{"type": "Apple", "position": [0, 1.5, 12]}]})");
    // The knife is taken at 2.5 s and thrown 0.2 s later, before the guide has faded in (the second
    // throw, should a slow start have delayed the take, still comes within 0.6 s of it). Whichever
    // panel ends the level, its button (pressed until it takes) leads to the next home screen, where
    // no knife is held.
    std::string script = "2.0 tap PlayButton\n2.6 down 540 700\n2.7 up\n2.9 down 540 700\n3.0 up\n";
    for (const char* at : {"5.0", "5.6", "6.2"})
        script += std::string(at) + " tap ContinueButton\n" + at + " tap RetryButton\n";
    auto img = Shot("quick", script, 8.0, false, farLevel);
    REQUIRE_SHOT(img);
    // Where the guide runs from the knife to the apple: ground and apple only.
    EXPECT_LT(WhitePixels(img, 0.4f, 0.42f, 0.6f, 0.69f), 20) << "the guide shows on the home screen";
    EXPECT_GT(Distance(Mean(img, 0.4f, 0.72f, 0.6f, 0.78f), Mean(img, 0.02f, 0.25f, 0.08f, 0.28f)), 60)
        << "the home screen's play button";
}

TEST_F(Screenshots, TheKnivesLeftStandAsIconsInTheirStrip) {
    const std::string threeLevel = OneLevel(
        "three", R"({"knifeCount": 3, "knifeDuration": 1, "objects": [{"type": "Apple", "position": [0, 1.5, 12]}]})");
    auto img = Shot("icons", "2.0 tap PlayButton\n", 3.5, false, threeLevel);
    REQUIRE_SHOT(img);
    // One knife in the hand, two icons; the third place along the strip is empty.
    const Color32 second = Mean(img, 0.103f, 0.927f, 0.113f, 0.949f);
    const Color32 third = Mean(img, 0.141f, 0.927f, 0.151f, 0.949f);
    EXPECT_GT(Distance(second, third), 120) << "a dark icon over the light strip";
    EXPECT_LT(second.r + second.g + second.b, third.r + third.g + third.b);
}

// The thrown knife reads at phone size: some four units out, spinning and
// trailing, its steel, gold and wood reach at least 40 pixels along its path
// in a 540 x 1170 frame, and its pale trail streams behind it. The flight is
// short, so the knife stands at the same spot for half a second, whatever
// the moment a slow machine takes the picture.
TEST_F(Screenshots, AThrownKnifeIsAtLeastFortyPixelsLongWithItsTrail) {
    const std::string asideLevel = OneLevel(
        "aside",
        R"({"knifeCount": 1, "knifeDuration": 0.25, "objects": [{"type": "Apple", "position": [-8, 1.5, 30]}]})");
    auto img = Shot("flight", "2.0 tap PlayButton\n3.6 down 270 300\n3.9 up\n", 4.25, false, asideLevel);
    REQUIRE_SHOT(img);
    ASSERT_EQ(img.width, 540);
    // Below the horizon and above the knives' strip, around the straight path.
    const Spread knife = SpreadOf(img, 0.3f, 0.4f, 0.7f, 0.88f, KnifeColour);
    ASSERT_GT(knife.count, 60) << "the knife is in the frame";
    EXPECT_GE(std::hypot(float(knife.Width()), float(knife.Height())), 40.0f)
        << knife.Width() << " x " << knife.Height() << " pixels";
    EXPECT_GT(knife.Height(), 2 * knife.Width()) << "it points along its path, up the screen";
    // Just behind the handle the floor shows paler than beside it (the
    // sunlit floor is bright already, so by some ten levels).
    const float below = float(knife.bottom + 6) / float(img.height), x = knife.x / float(img.width);
    const Color32 trail = Mean(img, x - 0.005f, below, x + 0.005f, below + 0.02f);
    const Color32 beside = Mean(img, x - 0.1f, below, x - 0.09f, below + 0.02f);
    EXPECT_GT(trail.r, beside.r + 9) << "the trail";
}

// The held knife points where the guide does: swung either way, the line
// from its handle to its blade leans as the guide's line leans.
class HeldKnifeShots : public Screenshots, public ::testing::WithParamInterface<int> {};

TEST_P(HeldKnifeShots, TurnWithTheAim) {
    const int drag = GetParam();
    const std::string script = "2.0 tap PlayButton\n3.6 down 270 300\n3.7 move " + std::to_string(270 + drag / 2) +
        " 300\n3.8 move " + std::to_string(270 + drag) + " 300\n";
    auto img = Shot("held" + std::to_string(drag > 0 ? drag : -drag) + (drag > 0 ? "right" : "left"), script, 4.4);
    REQUIRE_SHOT(img);
    // The held knife stands at the bottom of the range; the guide runs on from it.
    const Spread handle = SpreadOf(img, 0.3f, 0.68f, 0.7f, 0.84f, Warm);
    const Spread blade = SpreadOf(img, 0.3f, 0.68f, 0.7f, 0.84f, Steel);
    ASSERT_GT(handle.count, 20);
    ASSERT_GT(blade.count, 20);
    // The guide's line is white where it leaves the knife, fading as it goes; the trail stays paler green.
    auto white = [](Color32 c) { return std::min({c.r, c.g, c.b}) > 222; };
    const Spread nearGuide = SpreadOf(img, 0.05f, 0.63f, 0.95f, 0.66f, white);
    const Spread farGuide = SpreadOf(img, 0.05f, 0.55f, 0.95f, 0.58f, white);
    ASSERT_GT(nearGuide.count, 10);
    ASSERT_GT(farGuide.count, 10);
    // Screen angles from straight up, positive to the right.
    const float knifeLean = std::atan2(blade.x - handle.x, handle.y - blade.y) * 57.2958f;
    const float guideLean = std::atan2(farGuide.x - nearGuide.x, nearGuide.y - farGuide.y) * 57.2958f;
    EXPECT_GT(std::abs(guideLean), 8.0f) << "the guide has turned";
    EXPECT_NEAR(knifeLean, guideLean, 8.0f);
}

INSTANTIATE_TEST_SUITE_P(Screenshots, HeldKnifeShots, ::testing::Values(120, -120),
                         [](const ::testing::TestParamInfo<int>& drag) {
                             return std::string(drag.param > 0 ? "Right" : "Left");
                         });

// A hit shows: a moment after the knife reaches the apple, the apple's
// burst (red, cream, green confetti, white sparkles) spreads well past the
// apple's own width.
TEST_F(Screenshots, AHitBurstsTheTargetWideInItsColours) {
    auto img = Shot("hit", "2.0 tap PlayButton\n3.6 down 270 300\n3.9 up\n", 4.6);
    REQUIRE_SHOT(img);
    const Color32 floorLeft = Mean(img, 0.1f, 0.5f, 0.14f, 0.52f), floorRight = Mean(img, 0.74f, 0.56f, 0.78f, 0.58f);
    const Spread burst = SpreadOf(img, 0.3f, 0.42f, 0.62f, 0.6f, [&](Color32 c) {
        return Distance(c, floorLeft) > 90 && Distance(c, floorRight) > 90;
    });
    EXPECT_GT(burst.count, 1500) << "an apple alone covers some 700 pixels";
    EXPECT_GT(burst.Width(), 60) << "an apple is some 30 pixels wide";
}

// Panels at the end of a level: the level tag in its cyan band and the
// panel's one button, each in its own colour over the white card.
struct EndPanel {
    const char* name;
    const char* throwing; // the drag of the level's only knife
    float tagTop, buttonTop;
    bool buttonIsGreen;
};

class EndPanelShots : public Screenshots, public ::testing::WithParamInterface<EndPanel> {};

TEST_P(EndPanelShots, ShowTheLevelTagAndTheirButtonOverTheCard) {
    const EndPanel& p = GetParam();
    auto img = Shot(p.name, std::string("2.0 tap PlayButton\n3.6 down 270 300\n") + p.throwing + "3.9 up\n", 7.0);
    REQUIRE_SHOT(img);
    const Color32 card = Mean(img, 0.12f, 0.5f, 0.2f, 0.52f);
    EXPECT_GT(card.r + card.g + card.b, 3 * 235) << "the white card";
    const Color32 tag = Mean(img, 0.35f, p.tagTop, 0.65f, p.tagTop + 0.03f);
    EXPECT_GT(tag.b, 150);
    EXPECT_LT(tag.r, 100) << "the level tag's cyan band";
    const Color32 button = Mean(img, 0.3f, p.buttonTop, 0.7f, p.buttonTop + 0.05f);
    if (p.buttonIsGreen) {
        EXPECT_GT(button.g, button.r + 60) << "Continue";
        EXPECT_GT(button.g, 150);
    } else {
        EXPECT_GT(button.r, 200) << "Retry";
        EXPECT_LT(button.g, 140);
    }
}

INSTANTIATE_TEST_SUITE_P(Screenshots, EndPanelShots,
                         ::testing::Values(EndPanel{"complete", "", 0.295f, 0.62f, true},
                                           EndPanel{"fail", "3.7 move 100 300\n3.8 move 50 300\n", 0.335f, 0.58f,
                                                    false}),
                         [](const ::testing::TestParamInfo<EndPanel>& shot) { return std::string(shot.param.name); });

// The complete screen's streamers flutter down in front of its card: pieces
// of the colours the card itself never shows (pink, sky blue, coral) lie
// over its white, below the corner ribbons.
TEST_F(Screenshots, TheRibbonsFallOverTheCompletePanel) {
    auto img = Shot("ribbons", "2.0 tap PlayButton\n3.6 down 270 300\n3.9 up\n", 9.0);
    REQUIRE_SHOT(img);
    const Color32 streamers[] = {Color32(255, 115, 179), Color32(89, 153, 255), Color32(250, 97, 89)};
    const int card = Count(img, 0.1f, 0.32f, 0.9f, 0.7f, [](Color32 c) { return c.r + c.g + c.b > 3 * 235; });
    const int pieces = Count(img, 0.1f, 0.32f, 0.9f, 0.7f, [&](Color32 c) {
        return std::any_of(std::begin(streamers), std::end(streamers), [&](Color32 s) { return Distance(c, s) < 60; });
    });
    EXPECT_GT(card, 0.4f * 0.38f * 0.8f * float(img.width * img.height)) << "the card is there, mostly white";
    EXPECT_GT(pieces, 150) << "streamers over the card";
}

// The settings panel, opened from the home screen and stepped to a language:
// the card over the shaded home screen, both switches on (green), the
// title, the labels and the language's own name drawn in dark ink or white
// (Latin, right-to-left Arabic, Japanese).
struct SettingsShot {
    const char* name;
    int languageTaps; // from English
};

class SettingsShots : public Screenshots, public ::testing::WithParamInterface<SettingsShot> {};

TEST_P(SettingsShots, ShowTheCardItsSwitchesAndItsTexts) {
    const SettingsShot& p = GetParam();
    // Spaced as generously as the other shots, so a slow machine (or a
    // sanitizer build setting the Japanese glyphs) still has every tap land.
    std::string script = "2.0 tap SettingsButton\n";
    for (int i = 0; i < p.languageTaps; ++i) script += std::to_string(3.0 + 0.3 * i) + " tap LanguageButton\n";
    auto img = Shot(p.name, script, 5.5 + 0.3 * p.languageTaps);
    REQUIRE_SHOT(img);
    EXPECT_GT(Mean(img, 0.12f, 0.66f, 0.18f, 0.69f).r, 235) << "the white card";
    EXPECT_LT(Mean(img, 0.02f, 0.9f, 0.08f, 0.95f).r, 150) << "the shaded home screen";
    for (float top : {0.385f, 0.46f}) {
        const Color32 track = Mean(img, 0.62f, top, 0.7f, top + 0.02f);
        EXPECT_GT(track.g, track.r + 60) << "a green switch at " << top;
    }
    // Text is ink on the card: the dark pixels of each label's band.
    auto inked = [&](float x0, float y0, float x1, float y1) {
        return Count(img, x0, y0, x1, y1, [](Color32 c) { return c.r + c.g + c.b < 3 * 110; });
    };
    EXPECT_GT(inked(0.2f, 0.28f, 0.75f, 0.34f), 200) << "the title";
    EXPECT_GT(inked(0.12f, 0.37f, 0.56f, 0.42f), 100) << "the sound label";
    EXPECT_GT(inked(0.12f, 0.45f, 0.56f, 0.5f), 100) << "the vibration label";
    const int white = Count(img, 0.25f, 0.6f, 0.75f, 0.645f, [](Color32 c) {
        return c.r > 235 && c.g > 235 && c.b > 235;
    }); // the language's name on the blue button
    EXPECT_GT(white, 150) << "the language's name";
}

INSTANTIATE_TEST_SUITE_P(Screenshots, SettingsShots,
                         ::testing::Values(SettingsShot{"settings_english", 0}, SettingsShot{"settings_arabic", 11},
                                           SettingsShot{"settings_japanese", 4}),
                         [](const ::testing::TestParamInfo<SettingsShot>& shot) {
                             return std::string(shot.param.name);
                         });
