#include <gtest/gtest.h>
#include "support/DrawFixture.h"
#include "engine/render/RenderHooks.h"
#include "engine/render/RenderSettings.h"
#include "engine/ui/CanvasMaterial.h"
#include "engine/ui/Image.h"

using namespace engine;

namespace {

class GlRendererTest : public DrawFixture {
protected:
    // A flat square facing the camera, `size` units across, its centre on the view axis at `z`.
    GameObject* AddPlate(Color color, float z, float size, int queue = Material::GEOMETRY_QUEUE) {
        GameObject* g = AddBox(color, {0, 0, z}, 1);
        g->GetComponent<MeshFilter>()->mesh = "Quad";
        g->transform().SetLocalScale({size, size, 1});
        g->GetComponent<MeshRenderer>()->sharedMaterials().front()->renderQueue = queue;
        return g;
    }
};

} // namespace

// Fog is worked out per corner: a surface far larger than the view must still
// be fogged by the distance of what is seen, not by that of its corners.
TEST_F(GlRendererTest, ALargeSurfaceIsFoggedByTheDistanceOfEachPointSeen) {
    RenderSettings::fog = true;
    RenderSettings::fogMode = RenderSettings::FogMode::Linear;
    RenderSettings::fogColor = Color::Yellow();
    RenderSettings::fogStartDistance = 0;
    RenderSettings::fogEndDistance = 100;
    struct Case {
        const char* what;
        float size;
    };
    Rgb small{};
    for (const Case& c : {Case{"small", 1}, Case{"scaled up", 200}}) {
        SCOPED_TRACE(c.what);
        GameObject* plate = AddPlate(Color::Red(), 50, c.size);
        Draw();
        const Rgb centre = Centre();
        if (c.size == 1) {
            small = centre;
            // Sixty units away: four tenths of the surface's own colour.
            EXPECT_GT(small.r, 200);
            EXPECT_GT(small.g, 120);
            EXPECT_LT(small.g, 190);
        } else {
            EXPECT_TRUE(Near(centre, small, 3));
        }
        DestroyImmediate(plate);
    }
}

TEST_F(GlRendererTest, TheBackgroundIsDrawnBehindNearerSurfacesAndUnderWhatIsBlendedInFrontOfIt) {
    AddPlate(Color::Green(), 40, 200, Material::BACKGROUND_QUEUE);
    auto glass = Material::Create("Glass");
    glass->color = Color{1, 0, 0, 0.5f};
    AddBox(Color::White())->GetComponent<MeshRenderer>()->SetSharedMaterial(glass);
    AddBox(Color::Red(), {0, -4, 0}, 1);
    Draw();
    const Rgb seen = Centre();
    EXPECT_GT(seen.r, 60) << "the see-through box";
    EXPECT_GT(seen.g, 40) << "with the background through it";
    const Rgb solid = At(WIDTH / 2, 40);
    EXPECT_LT(solid.g, 10) << "an opaque box in front of the background hides it";
    EXPECT_GT(solid.r, 100);
}

// A round button's hue, saturation and brightness tint lives on its image's material.
TEST_F(GlRendererTest, ACanvasImageIsDrawnWithItsMaterialsTint) {
    GameObject* canvas = AddCanvas();
    AddImage(canvas, Color::Red(), {0, 0}, {40, 40});
    GameObject* round = AddImage(canvas, Color::Red(), {60, 0}, {40, 40});
    round->GetComponent<Image>()->sprite = "Circle";
    auto tint = Material::Create("HSB", "UI/HSB");
    tint->SetFloat(CanvasMaterial::HUE, 1 / 3.0f);
    tint->SetFloat(CanvasMaterial::BRIGHTNESS, 0.5f);
    round->GetComponent<Image>()->material = tint;
    Draw();
    EXPECT_TRUE(Near(At(20, 20), {255, 0, 0}, 1)) << "no material: the image's own colour";
    EXPECT_TRUE(Near(At(80, 20), {0, 128, 0}, 2)) << "red turned a third round, at half its brightness";

    tint->SetFloat(CanvasMaterial::HUE, 0);
    tint->SetFloat(CanvasMaterial::SATURATION, 0);
    Draw();
    EXPECT_TRUE(Near(At(80, 20), {128, 128, 128}, 2)) << "a change to the material shows in the next frame";
}

// Faders and shades over the whole screen: one blended layer for those that
// follow one another, and nothing under an opaque one.
TEST_F(GlRendererTest, ScreenCoversBlendAsOneLayerAndAnOpaqueOneLeavesTheCamerasNothingToDraw) {
    int cameraPasses = 0;
    RenderHooks::OnBeforeCameraRender.Add([&cameraPasses](Camera&) { ++cameraPasses; });
    AddBox(Color::Red(), {0, -4, 0}, 1);
    GameObject* canvas = AddCanvas();
    AddImage(canvas, Color{1, 1, 1, 0.5f});
    GameObject* shade = AddImage(canvas, Color{0, 0, 0, 0.5f});
    Draw();
    EXPECT_TRUE(Near(Centre(), {64, 64, 128}, 2)) << "half white, then half black, over blue";
    EXPECT_EQ(backend.stats().canvasQuads, 1) << "drawn as one layer";
    EXPECT_EQ(backend.stats().meshInstances, 1);

    shade->GetComponent<Image>()->color = Color::Black();
    AddImage(canvas, Color::Green(), {0, 0}, {30, 30});
    Draw();
    EXPECT_TRUE(Near(Centre(), {0, 0, 0}, 0));
    EXPECT_TRUE(Near(At(WIDTH / 2, 40), {0, 0, 0}, 0)) << "the box is under the cover";
    EXPECT_TRUE(Near(At(10, 10), {0, 255, 0}, 0)) << "what comes after the cover shows";
    EXPECT_EQ(backend.stats().meshInstances, 0) << "the camera had nothing to show";
    EXPECT_EQ(backend.stats().canvasQuads, 2);
    EXPECT_EQ(cameraPasses, 2) << "its hooks still run";
}

// A white plate facing the camera (its normal level, across the light from
// above): the directional light by how far it faces it, wrapped round by
// lightWrap; the ambient light half from the sky and half from the ground.
TEST_F(GlRendererTest, MeshesAreLitByTheSettingsLightWrappedRoundAndByTheSkyAndTheGround) {
    AddPlate(Color::White(), 0, 4);
    RenderSettings::ambientLight = Color::Black();
    RenderSettings::ambientSkyColor = Color::Red();
    RenderSettings::ambientGroundColor = Color::Blue();
    RenderSettings::lightColor = Color::Green();
    struct Case {
        const char* what;
        Vector3 direction;
        float wrap;
        int green;
    };
    const Case cases[] = {
        {"shining straight onto it", {0, 0, 1}, 0, 255},         {"from above, not wrapped", {0, -1, 0}, 0, 0},
        {"from above, wrapped all the way", {0, -3, 0}, 1, 128}, {"from above, wrapped half way", {0, -1, 0}, 0.5f, 85},
        {"from behind, wrapped all the way", {0, 0, -1}, 1, 0},  {"no direction", {0, 0, 0}, 1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RenderSettings::lightDirection = c.direction;
        RenderSettings::lightWrap = c.wrap;
        Draw();
        EXPECT_TRUE(Near(Centre(), {128, c.green, 128}, 2));
    }
}

// Checks are drawn per pixel across the world's x and z, so one large sheet
// shows them as a thousand tiles did, lit and fogged as the sheet is.
TEST_F(GlRendererTest, AMaterialsChecksAlternateItsOwnColourWithTheCheckerColourAcrossTheWorld) {
    camera->transform().SetPosition({0, 10, 0});
    camera->transform().SetEulerAngles({90, 0, 0});
    RenderSettings::lightColor = Color::Black();
    RenderSettings::ambientLight = Color::Black();
    RenderSettings::ambientSkyColor = Color::White();
    GameObject* sheet = AddPlate(Color::Red(), 0, 40);
    sheet->transform().SetEulerAngles({90, 0, 0});
    auto material = sheet->GetComponent<MeshRenderer>()->sharedMaterials().front();
    material->SetFloat(Material::CHECKER_SIZE_PROPERTY, 1);
    material->SetColor(Material::CHECKER_COLOR_PROPERTY, Color::Green());
    Draw();
    auto seen = [&](float x, float z) {
        const Vector3 p = camera->WorldToScreenPoint({x, 0, z});
        return At(static_cast<int>(p.x), static_cast<int>(p.y));
    };
    struct Case {
        const char* what;
        float x, z;
        Rgb expected;
    };
    const Case cases[] = {
        {"an even square", 0.5f, 0.5f, {255, 0, 0}},
        {"the next along x", 1.5f, 0.5f, {0, 255, 0}},
        {"the next along z", 0.5f, -0.5f, {0, 255, 0}},
        {"diagonally on", -0.5f, -0.5f, {255, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_TRUE(Near(seen(c.x, c.z), c.expected, 2));
    }
    EXPECT_LE(backend.stats().triangles, 64) << "one sheet, not a tile a square";

    material->SetFloat(Material::CHECKER_SIZE_PROPERTY, 0);
    Draw();
    EXPECT_TRUE(Near(seen(1.5f, 0.5f), {255, 0, 0}, 2)) << "no checks at size 0";
}
