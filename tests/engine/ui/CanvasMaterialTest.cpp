/*
 * Checks CanvasMaterial::Apply, which takes a colour and returns it changed by the hue, saturation
 * and brightness floats stored in a material. Each row of a table gets a new material with all
 * three values set; a second test leaves the values out or sets some that are not finite. Colours
 * are compared channel by channel through Near, which reports both colours when they differ.
 */
#include <gtest/gtest.h>
#include <cmath>
#include "engine/render/Material.h"
#include "engine/ui/CanvasMaterial.h"

using engine::CanvasMaterial;
using engine::Color;
using engine::Material;

namespace {

::testing::AssertionResult Near(Color actual, Color expected) {
    // One step of an 8-bit channel, so rounding in the colour conversion passes but a visible
    // difference does not.
    const float e = 1.0f / 255;
    // A NaN channel makes its comparison false, so a colour that is not a number is reported as a
    // failure.
    if (std::abs(actual.r - expected.r) < e && std::abs(actual.g - expected.g) < e &&
        std::abs(actual.b - expected.b) < e && std::abs(actual.a - expected.a) < e)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "(" << actual.r << ", " << actual.g << ", " << actual.b << ", " << actual.a
                                         << ") is not (" << expected.r << ", " << expected.g << ", " << expected.b
                                         << ", " << expected.a << ")";
}

} // namespace

TEST(CanvasMaterialTest, HueTurnsTheColourSaturationAndBrightnessScaleItAndAlphaStays) {
    struct Case {
        const char* what;
        float hue, saturation, brightness;
        Color in, out;
    };
    // An alpha below 1, so that a change to it would show in the rows that use this colour.
    const Color orange{1, 0.5f, 0, 0.8f};
    // Hue is in turns. Saturation moves the channels towards the largest one: at half, 0.5 becomes
    // 0.75 and 0 becomes 0.5 while 1 stays. In the row with brightness 3 the largest channel would
    // reach 1.5 and stops at 1, and the others keep their ratio to it, so 0.25 ends at 0.5 and not
    // at 0.25 * 3 = 0.75.
    for (const Case& c : {
             Case{"as it is", 0, 1, 1, orange, orange},
             Case{"a third of a turn: red to green", 1 / 3.0f, 1, 1, Color::Red(), Color::Green()},
             Case{"two thirds: red to blue", 2 / 3.0f, 1, 1, Color::Red(), Color::Blue()},
             Case{"a whole turn and a third wraps", 4 / 3.0f, 1, 1, Color::Red(), Color::Green()},
             Case{"backwards a third: red to blue", -1 / 3.0f, 1, 1, Color::Red(), Color::Blue()},
             Case{"half a turn of orange", 0.5f, 1, 1, orange, Color{0, 0.5f, 1, 0.8f}},
             Case{"no saturation is grey at the same brightness", 0, 0, 1, orange, Color{1, 1, 1, 0.8f}},
             Case{"half the saturation", 0, 0.5f, 1, orange, Color{1, 0.75f, 0.5f, 0.8f}},
             Case{"half the brightness", 0, 1, 0.5f, orange, Color{0.5f, 0.25f, 0, 0.8f}},
             Case{"brightness past full stops at full", 0, 1, 3, Color{0.5f, 0.25f, 0}, Color{1, 0.5f, 0}},
             Case{"grey has no hue to turn", 0.25f, 1, 1, Color::Gray(), Color::Gray()},
         }) {
        // The checks do not stop the loop, so the row's name has to be part of each failure
        // message.
        SCOPED_TRACE(c.what);
        Material m;
        m.SetFloat(CanvasMaterial::HUE, c.hue);
        m.SetFloat(CanvasMaterial::SATURATION, c.saturation);
        m.SetFloat(CanvasMaterial::BRIGHTNESS, c.brightness);
        EXPECT_TRUE(Near(CanvasMaterial::Apply(m, c.in), c.out));
    }
}

TEST(CanvasMaterialTest, MissingOrNonNumberPropertiesLeaveTheirPartAsItIs) {
    Material plain;
    EXPECT_TRUE(Near(CanvasMaterial::Apply(plain, Color{0.2f, 0.4f, 0.6f}), Color{0.2f, 0.4f, 0.6f}));
    Material broken;
    broken.SetFloat(CanvasMaterial::HUE, std::nanf(""));
    broken.SetFloat(CanvasMaterial::SATURATION, INFINITY);
    broken.SetFloat(CanvasMaterial::BRIGHTNESS, 0.5f);
    // Hue and saturation are skipped one by one, and the valid brightness beside them still halves
    // each channel.
    EXPECT_TRUE(Near(CanvasMaterial::Apply(broken, Color{0.2f, 0.4f, 0.6f}), Color{0.1f, 0.2f, 0.3f}));
    // A colour that is not a number stays one (the canvas draws it black), without undefined arithmetic.
    EXPECT_EQ(CanvasMaterial::Apply(broken, Color{std::nanf(""), 0, 0, 0.5f}).a, 0.5f);
}
