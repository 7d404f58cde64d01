/*
 * Draws the sky gradient and compares pixels with colours worked out from the angle of each view
 * ray. The fixture subclass turns the sky on with a red horizon and a green top, so the gradient
 * holds no blue and anything blue must come from a mesh or the background colour. The tests then
 * change what stands before the sky, the camera's direction and its rect, and redraw after each
 * change.
 */
#include <gtest/gtest.h>
#include <cmath>
#include "support/DrawFixture.h"
#include "engine/render/RenderSettings.h"

using namespace engine;

namespace {

class SkyGradientTest : public DrawFixture {
protected:
    void SetUp() override {
        DrawFixture::SetUp();
        // A skip inside the base set-up returns only from that function, so it has to be asked for
        // here.
        if (IsSkipped()) return;
        RenderSettings::sky = true;
        RenderSettings::skyHorizonColor = Color::Red();
        RenderSettings::skyTopColor = Color::Green();
    }
    // The gradient's colour for a view ray pointing `degrees` above the horizon.
    static Rgb Expected(float degrees) {
        // The blend is the square root of the ray's rise. At 30 degrees the sine is 0.5 and t is
        // 0.707, giving {75, 180, 0}. The clamp keeps rays below the horizon at its colour instead
        // of taking the root of a negative number.
        const float t = std::sqrt(std::max(std::sin(degrees * 3.14159265f / 180), 0.0f));
        return {static_cast<int>(std::lround((1 - t) * 255)), static_cast<int>(std::lround(t * 255)), 0};
    }
};

} // namespace

// Looking straight ahead, the horizon runs across the middle of the view.
TEST_F(SkyGradientTest, TheSkyRisesFromTheHorizonColourToTheTopColourAndFillsOnlyWhatNothingCovers) {
    Draw();
    const float half = camera->fieldOfView * 0.5f;
    struct Case {
        const char* what;
        int y;
        Rgb expected;
    };
    // A row's angle comes from its pixel centre's distance to the middle row: 4.5 and 129.5 pixels
    // out of a half height of 130.
    const Case cases[] = {
        {"below the horizon", 10, Expected(0)},
        {"just above it", HEIGHT / 2 + 4,
         Expected(std::atan(std::tan(half * 3.14159265f / 180) * 4.5f / 130) * 180 / 3.14159265f)},
        {"at the top edge", HEIGHT - 1,
         Expected(std::atan(std::tan(half * 3.14159265f / 180) * 129.5f / 130) * 180 / 3.14159265f)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_TRUE(Near(At(WIDTH / 2, c.y), c.expected, 6));
        // Rays towards the side are longer for the same rise, so their sine is a little lower; the
        // tolerance allows for it.
        EXPECT_TRUE(Near(At(3, c.y), At(WIDTH / 2, c.y), 8)) << "level across a row";
    }

    AddBox(Color::White(), {0, 0, 0}, 1);
    GameObject* backdrop = AddBox(Color::Blue(), {0, 0, 50});
    backdrop->GetComponent<MeshFilter>()->mesh = "Quad";
    backdrop->transform().SetLocalScale({4, 400, 1});
    backdrop->GetComponent<MeshRenderer>()->sharedMaterials().front()->renderQueue = Material::BACKGROUND_QUEUE;
    Draw();
    const Rgb box = Centre();
    // A gradient colour's channels add up to about 255, so the sky cannot reach this sum.
    EXPECT_GT(box.r + box.g + box.b, 3 * 150) << "the box in front of the sky";
    EXPECT_GT(box.b, 100);
    const Rgb behind = At(WIDTH / 2, HEIGHT - 20);
    EXPECT_GT(behind.b, behind.g + 60) << "the background mesh, not the sky";
    EXPECT_TRUE(Near(At(3, HEIGHT - 1), cases[2].expected, 6)) << "the sky beside it";
}

TEST_F(SkyGradientTest, LookingStraightUpShowsTheTopColourAndAPartialFirstCameraClearsOnlyItsRect) {
    camera->transform().SetEulerAngles({-90, 0, 0});
    Draw();
    EXPECT_TRUE(Near(Centre(), {0, 255, 0}, 3));

    camera->transform().SetEulerAngles({0, 0, 0});
    // The horizon moves to a quarter of the window's height, still above row 10.
    camera->rect = Rect(0, 0, 1, 0.5f);
    Draw();
    EXPECT_TRUE(Near(At(WIDTH / 2, 10), Expected(0), 3)) << "the camera's half";
    EXPECT_TRUE(Near(At(WIDTH / 2, HEIGHT - 10), {0, 0, 0}, 0)) << "outside every camera";

    RenderSettings::sky = false;
    Draw();
    EXPECT_TRUE(Near(At(WIDTH / 2, 10), {0, 0, 255}, 0)) << "without a sky, the background colour";
}
