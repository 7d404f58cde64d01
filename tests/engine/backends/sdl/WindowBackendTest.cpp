/*
 * Draws small scenes through a real window backend and checks the pixels read back, along with the
 * backend's counters, log lines and effect on the world. Some tests call the fixture's Draw and
 * then look at pixels; others attach the backend to the world, so that stepping the world draws,
 * and read the pixels themselves. Rows count from the bottom, as in the canvas, while debug GUI
 * rects and SDL mouse positions count from the top. The scene's background is blue, so a blue
 * pixel means that nothing was drawn there. Lit surfaces are compared loosely and flat canvas
 * colours almost exactly.
 */
#include <gtest/gtest.h>
#include <SDL.h>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>
#include "support/DrawFixture.h"
#include "engine/backends/sdl/ImGuiLayer.h"
#include "engine/backends/sdl/WindowBackend.h"
#include "engine/core/GameObject.h"
#include "engine/core/RealClock.h"
#include "engine/debuggui/DebugGui.h"
#include "engine/input/Input.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/platform/PlatformServices.h"
#include "engine/render/Camera.h"
#include "engine/render/ImageCodec.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRegistry.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderHooks.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/SpriteRegistry.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFonts.h"

using namespace engine;

namespace {

using WindowBackendTest = DrawFixture;

// The same scene through a desktop core context and through an ES 3 one,
// so the shaders stay within what both languages accept.
class WindowBackendApiTest : public WindowBackendTest, public ::testing::WithParamInterface<WindowBackend::Api> {
protected:
    // The fixture asks for the context through this, so each test of the suite runs once per
    // parameter.
    WindowBackend::Api Api() const override { return GetParam(); }
};

// The two tests leave a gap between them: an even mix such as {128, 0, 128} is neither reddish nor
// bluish, which is how blurred edge pixels are counted.
bool Reddish(Rgb c) { return c.r > 120 && c.b < 60; }
bool Bluish(Rgb c) { return c.b > 200 && c.r < 40; }

} // namespace

TEST_P(WindowBackendApiTest, DrawsTheBoxInItsColourOverTheBackgroundAndTheCanvasOverBoth) {
    EXPECT_EQ(backend.gles(), GetParam() == WindowBackend::Api::Es);
    AddBox(Color::Red());
    AddImage(AddCanvas(), Color::Green(), {0, 0}, {30, 30});
    Draw();
    // Four bytes a pixel, in the order red, green, blue, alpha.
    ASSERT_EQ(pixels.size(), static_cast<std::size_t>(WIDTH * HEIGHT * 4));
    const Rgb box = Centre();
    EXPECT_GT(box.r, 150);
    EXPECT_LT(box.g, 30);
    EXPECT_LT(box.b, 30);
    EXPECT_TRUE(Near(At(WIDTH - 3, HEIGHT - 3), {0, 0, 255}, 0));
    EXPECT_TRUE(Near(At(3, HEIGHT - 3), {0, 0, 255}, 0));
    EXPECT_TRUE(Near(At(10, 10), {0, 255, 0}, 0));
    // The image covers pixels 0 to 29 each way, so 29 is inside it and 31 outside.
    EXPECT_TRUE(Near(At(29, 29), {0, 255, 0}, 0));
    EXPECT_TRUE(Near(At(31, 31), {0, 0, 255}, 0));
    // Starts at the first alpha byte and steps from pixel to pixel: the finished frame has to be
    // opaque even where things were blended.
    for (std::size_t i = 3; i < pixels.size(); i += 4) ASSERT_EQ(pixels[i], 255);
    EXPECT_TRUE(errors.empty()) << errors.front();
}

// The game asks for a lower resolution (the graphics quality): the world is
// drawn into a frame of that size, which fills the window, smoothed.
TEST_P(WindowBackendApiTest, AResolutionAskedForIsDrawnAtThatSizeAndScaledToTheWindow) {
    backend.Attach(*world);
    AddBox(Color::Red());
    AddImage(AddCanvas(), Color::Green(), {0, 0}, {15, 15});
    // Pixels of the middle row that are neither the box nor the background: its edges' blur.
    auto blurred = [&] {
        int n = 0;
        for (int x = 0; x < WIDTH; ++x) n += !Reddish(At(x, HEIGHT / 2)) && !Bluish(At(x, HEIGHT / 2));
        return n;
    };
    Frames(1);
    pixels = backend.ReadPixels();
    // The full-size frame is the yardstick for the scaled one; a box edge may mix at most one
    // pixel on each side.
    const int sharp = blurred();
    EXPECT_LE(sharp, 2);

    // Only the frame shrinks to a quarter each way. The window keeps its size, so ReadPixels still
    // returns WIDTH * HEIGHT pixels.
    ASSERT_TRUE(PlatformServices::displaySettings().SetResolution(WIDTH / 4, HEIGHT / 4, true, 60));
    Frames(1);
    EXPECT_EQ(backend.frameWidth(), WIDTH / 4);
    EXPECT_EQ(backend.frameHeight(), HEIGHT / 4);
    EXPECT_EQ(world->screenWidth(), WIDTH / 4) << "cameras and canvas count in the frame's pixels";
    EXPECT_EQ(world->screenHeight(), HEIGHT / 4);
    EXPECT_EQ(backend.pixelWidth(), WIDTH);
    pixels = backend.ReadPixels();
    ASSERT_EQ(pixels.size(), static_cast<std::size_t>(WIDTH * HEIGHT * 4));
    EXPECT_TRUE(Reddish(Centre())) << "the frame fills the window, not its corner";
    EXPECT_TRUE(Bluish(At(WIDTH - 4, HEIGHT - 4)));
    EXPECT_GE(blurred(), sharp + 4) << "each edge spread over the pixels of one frame pixel";
    // 15 frame pixels of canvas are 60 of the window.
    EXPECT_TRUE(Near(At(50, 50), {0, 255, 0}, 40));
    // The two points lie 10 pixels either side of the image's edge at 60, and the tolerances are
    // wide because smoothing blurs that edge.
    EXPECT_FALSE(Near(At(70, 70), {0, 255, 0}, 100));
    EXPECT_TRUE(errors.empty()) << errors.front();
}

INSTANTIATE_TEST_SUITE_P(Contexts, WindowBackendApiTest,
                         ::testing::Values(WindowBackend::Api::DesktopCore, WindowBackend::Api::Es),
                         [](const ::testing::TestParamInfo<WindowBackend::Api>& param) {
                             // GoogleTest accepts only letters, digits and underscores in these
                             // names, and each must be unique.
                             return param.param == WindowBackend::Api::Es ? "Es3" : "Core33";
                         });

TEST_F(WindowBackendTest, ABlackFaderAtFullOpacityCoversEverything) {
    AddBox(Color::Red());
    GameObject* canvas = AddCanvas();
    AddImage(canvas, Color::Green(), {0, 0}, {30, 30});
    // Added last, so it is drawn over the green image as well as the box.
    AddImage(canvas, Color::Black());
    Draw();
    // A grid of points stands for the whole screen; the first one that is not black ends the test.
    for (int y = 0; y < HEIGHT; y += 13)
        for (int x = 0; x < WIDTH; x += 7) ASSERT_TRUE(Near(At(x, y), {0, 0, 0}, 0)) << x << ", " << y;
}

TEST_F(WindowBackendTest, CanvasGroupOpacityAndGraphicAlphaBlendOverTheScene) {
    GameObject* fader = AddImage(AddCanvas(), Color{1, 1, 1, 0.5f});
    // The group's opacity multiplies the image's own alpha: 0.5 * 0.5 = 0.25, so red and green
    // reach 64 while blue stays full.
    fader->AddComponent<CanvasGroup>()->alpha = 0.5f;
    Draw();
    // A quarter of white over blue.
    EXPECT_TRUE(Near(Centre(), {64, 64, 255}, 2));
}

TEST_F(WindowBackendTest, MaterialsTintMeshesAndTheirAlphaMakesThemSeeThrough) {
    auto material = Material::Create("Glass");
    material->color = Color{1, 0, 0, 0.5f};
    AddBox(Color::White())->GetComponent<MeshRenderer>()->SetSharedMaterial(material);
    Draw();
    const Rgb glass = Centre();
    EXPECT_GT(glass.r, 80);
    EXPECT_LT(glass.g, 10);
    // Half the blue behind comes through the glass. Red is only held to a lower limit because
    // lighting changes it.
    EXPECT_NEAR(glass.b, 128, 3);
}

TEST_F(WindowBackendTest, TheCullingMaskAndInactiveObjectsKeepMeshesOffTheScreen) {
    struct Case {
        const char* what;
        bool culled;
        bool inactive;
        bool unknownMesh;
    };
    for (const Case& c : {Case{"culled", true, false, false}, Case{"inactive", false, true, false},
                          Case{"unknown mesh", false, false, true}}) {
        SCOPED_TRACE(c.what);
        GameObject* box = AddBox(Color::Red());
        box->layer = 9;
        // The box is on layer 9 in every case; only the first case takes that layer's bit out of
        // the mask.
        camera->cullingMask = c.culled ? ~(1u << 9) : ~0u;
        box->SetActive(!c.inactive);
        if (c.unknownMesh) box->GetComponent<MeshFilter>()->mesh = "NoSuchMesh";
        Draw();
        EXPECT_TRUE(Near(Centre(), {0, 0, 255}, 0));
        // The culled box would show in the next case, where the mask lets every layer through
        // again.
        DestroyImmediate(box);
    }
}

// Content registers its meshes when its scene is built, after the window has opened.
TEST_F(WindowBackendTest, AMeshRegisteredAfterTheWindowOpenedIsDrawnAndAReplacedOneRedrawn) {
    GameObject* box = AddBox(Color::White());
    box->GetComponent<MeshFilter>()->mesh = "Plate";
    // Drawing before the mesh exists matters: a backend that remembered the failed lookup would
    // fail the next check.
    Draw();
    EXPECT_TRUE(Near(Centre(), {0, 0, 255}, 0)) << "nothing of that name yet";

    MeshRegistry::Register("Plate", [](MeshBuilder& b) {
        b.SetColor(Color::Green());
        b.Box(Vector3::Zero(), Vector3::One());
    });
    Draw();
    EXPECT_TRUE(Near(Centre(), {0, 255, 0}, 60)) << "the mesh's own colour";

    // Registering the same name again has to replace the geometry already drawn, not just the
    // registry's entry.
    MeshRegistry::Register("Plate", [](MeshBuilder& b) {
        b.SetColor(Color::Red());
        b.Box(Vector3::Zero(), Vector3::One());
    });
    Draw();
    const Rgb replaced = Centre();
    EXPECT_GT(replaced.r, 150);
    EXPECT_LT(replaced.g, 30);
}

TEST_F(WindowBackendTest, LinearFogTurnsDistantSurfacesToTheFogColour) {
    AddBox(Color::Red());
    RenderSettings::fog = true;
    RenderSettings::fogMode = RenderSettings::FogMode::Linear;
    RenderSettings::fogColor = Color::Yellow();
    RenderSettings::fogStartDistance = 0;
    // Linear fog is complete at its end distance. The box lies beyond 5, so nothing of its own red
    // is left.
    RenderSettings::fogEndDistance = 5;
    Draw();
    EXPECT_TRUE(Near(Centre(), {255, 235, 4}, 2));
    // At about 10 units out of 1000 the fog takes roughly a hundredth of the colour.
    RenderSettings::fogEndDistance = 1000;
    Draw();
    EXPECT_GT(Centre().r, 150);
    EXPECT_LT(Centre().g, 30);
}

TEST_F(WindowBackendTest, TheLinesAlphaPropertyShowsAndHidesIt) {
    auto* line = GameObject::Create("Guide")->AddComponent<LineRenderer>();
    line->SetPositions(std::vector<Vector3>{{-5, 0, 0}, {5, 0, 0}});
    line->startWidth = line->endWidth = 1;
    auto material = Material::Create("Guide");
    line->SetSharedMaterial(material);
    // The same material is changed between two frames, so the second pass also shows that the line
    // reads the property anew each time.
    for (float alpha : {1.0f, 0.0f}) {
        SCOPED_TRACE(alpha);
        material->SetFloat("_Alpha", alpha);
        Draw();
        EXPECT_TRUE(Near(Centre(), alpha > 0 ? Rgb{255, 255, 255} : Rgb{0, 0, 255}, 1));
    }
}

TEST_F(WindowBackendTest, ParticlesAreDrawnAsDiscsOfTheirColour) {
    auto* ps = GameObject::Create("Sparks")->AddComponent<ParticleSystem>();
    // Keeps the system from starting by itself, so the particle emitted by hand is the only one.
    ps->main.playOnAwake = false;
    ps->main.startSpeed = 0;
    ps->main.startSize = 2;
    ps->main.startLifetime = 10;
    ps->main.startColor = Color::Green();
    ps->main.simulationSpace = ParticleSystem::SimulationSpace::World;
    ps->shape.shapeType = ParticleSystem::ShapeType::Sphere;
    // With no radius and no speed the particle stays at the origin, in the middle of the view.
    ps->shape.radius = 0;
    ps->Emit(1);
    ASSERT_EQ(ps->particleCount(), 1);
    Draw();
    EXPECT_TRUE(Near(Centre(), {0, 255, 0}, 1));
    // The disc is round: the corner of its square stays background.
    const int half = static_cast<int>(HEIGHT / 2 * (1.0f / (10 * std::tan(30 * 3.14159265f / 180))));
    // One pixel inside the square's corner is about 1.4 radii from the centre, so a square would
    // cover it and a disc does not.
    EXPECT_TRUE(Near(At(WIDTH / 2 + half - 1, HEIGHT / 2 + half - 1), {0, 0, 255}, 1));
}

// Sprites face -z in their object's plane and take the shape their name has
// in the sprite registry; a name it does not hold is the plain rect.
TEST_F(WindowBackendTest, SpritesDrawTheShapeTheirNameHasInTheRegistry) {
    auto* sprite = GameObject::Create("Sprite")->AddComponent<SpriteRenderer>();
    sprite->size = {4, 8};
    sprite->color = Color::Green();
    // Pixels per world unit at the sprite's distance of 10, again for a view 60 degrees high.
    const float unit = HEIGHT / (2 * 10 * std::tan(30 * 3.14159265f / 180));
    // A point of the sprite's rect, u across and v up from its bottom-left corner.
    auto at = [&](float u, float v) {
        // Moves u and v so that the centre is 0, then scales by the sprite's size of 4 x 8 units;
        // u = 0 lies two units left of the middle.
        return At(WIDTH / 2 + static_cast<int>((u - 0.5f) * 4 * unit),
                  HEIGHT / 2 + static_cast<int>((v - 0.5f) * 8 * unit));
    };
    const Rgb green{0, 255, 0}, darker{0, 128, 0}, background{0, 0, 255};

    for (const char* plain : {"", "NoSuchShape"}) {
        SCOPED_TRACE(plain);
        sprite->sprite = plain;
        Draw();
        EXPECT_TRUE(Near(at(0.5f, 0.5f), green, 1));
        // This point near the top-left corner tells a full rect from a disc: the circle below
        // leaves it empty.
        EXPECT_TRUE(Near(at(0.05f, 0.95f), green, 1));
    }

    sprite->sprite = "Circle";
    Draw();
    EXPECT_TRUE(Near(at(0.5f, 0.5f), green, 1));
    EXPECT_TRUE(Near(at(0.05f, 0.95f), background, 1));

    // An arrow pointing up: a shaft at half the colour under a three-point head.
    ASSERT_TRUE(SpriteRegistry::Register(
        "Arrow",
        SpriteRegistry::Shape::Silhouette({{{{0.4f, 0}, {0.6f, 0}, {0.6f, 0.6f}, {0.4f, 0.6f}}, 0.5f},
                                           {{{0.1f, 0.6f}, {0.9f, 0.6f}, {0.5f, 1}}, 1}})));
    sprite->sprite = "Arrow";
    Draw();
    // At v = 0.75 the head still spans u 0.25 to 0.75.
    EXPECT_TRUE(Near(at(0.5f, 0.75f), green, 1)) << "the head";
    EXPECT_TRUE(Near(at(0.5f, 0.3f), darker, 3)) << "the darker shaft";
    EXPECT_TRUE(Near(at(0.2f, 0.3f), background, 1)) << "beside the shaft";
    // At v = 0.9 the head has narrowed to u 0.4 to 0.6, so 0.25 misses it.
    EXPECT_TRUE(Near(at(0.25f, 0.9f), background, 1)) << "beside the point";
    sprite->flipY = true;
    Draw();
    // Flipping swaps v for 1 - v: this point was at 0.75 in the head, and the next one was at 0.3
    // in the shaft.
    EXPECT_TRUE(Near(at(0.5f, 0.25f), green, 1)) << "the head, turned down";
    EXPECT_TRUE(Near(at(0.5f, 0.7f), darker, 3));
    sprite->flipY = false;

    sprite->sprite = "Trail";
    Draw();
    // The trail fades from top to bottom, so three points down its middle must differ by a clear
    // step each.
    EXPECT_GT(at(0.5f, 0.9f).g, at(0.5f, 0.5f).g + 40);
    EXPECT_GT(at(0.5f, 0.5f).g, at(0.5f, 0.1f).g + 40);
}

TEST_F(WindowBackendTest, FilledImagesShowOnlyTheirFilledPart) {
    struct Case {
        const char* what;
        Image::FillMethod method;
        int origin;
        bool clockwise;
        float amount;
        // One point the fill must cover and one it must leave out. For the top third, 0.34 of 60
        // pixels is about 20 from the top edge: an offset of 25 is 5 pixels down and covered, one
        // of -5 is 35 down and empty.
        Vector2 filled, empty;
    };
    // Offsets from the image's centre, which is 60 pixels wide.
    const Case cases[] = {
        {"left half", Image::FillMethod::Horizontal, 0, true, 0.5f, {-15, 0}, {15, 0}},
        {"top third", Image::FillMethod::Vertical, 1, true, 0.34f, {0, 25}, {0, -5}},
        {"quarter clockwise from the bottom", Image::FillMethod::Radial360, 0, true, 0.25f, {-15, -15}, {15, -15}},
        {"quarter anticlockwise from the bottom", Image::FillMethod::Radial360, 0, false, 0.25f, {15, -15}, {-15, -15}},
        {"three quarters clockwise from the top", Image::FillMethod::Radial360, 2, true, 0.75f, {-15, -15}, {-15, 15}},
    };
    GameObject* canvas = AddCanvas();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // An image 60 wide placed at {30, 100} has its centre at (60, 130), the point the offsets
        // are added to below.
        GameObject* g = AddImage(canvas, Color::Green(), {30, 100}, {60, 60});
        auto* image = g->GetComponent<Image>();
        image->type = Image::Type::Filled;
        image->fillMethod = c.method;
        image->fillOrigin = c.origin;
        image->fillClockwise = c.clockwise;
        image->SetFillAmount(c.amount);
        Draw();
        EXPECT_TRUE(Near(At(60 + static_cast<int>(c.filled.x), 130 + static_cast<int>(c.filled.y)), {0, 255, 0}, 0));
        EXPECT_TRUE(Near(At(60 + static_cast<int>(c.empty.x), 130 + static_cast<int>(c.empty.y)), {0, 0, 255}, 0));
        // Each image sits in the same place, so one left behind could fill the point the next case
        // expects empty.
        DestroyImmediate(g);
    }
}

TEST_F(WindowBackendTest, TextsAreDrawnFromTheGlyphAtlasInTheirColour) {
    if (UiFonts::DefaultFont() == NO_FONT) GTEST_SKIP() << "no font on this machine";
    GameObject* g = GameObject::Create("Label", AddCanvas());
    auto* rt = g->AddComponent<RectTransform>();
    // Anchors at opposite corners with no extra size stretch the label over the whole canvas, so
    // its centre is the screen's.
    rt->SetAnchors({0, 0}, {1, 1});
    rt->SetSizeDelta({0, 0});
    auto* text = g->AddComponent<Text>();
    text->SetText("WWW");
    text->SetFontSize(40);
    text->SetAlignment(Text::Alignment::MiddleCenter);
    text->color = Color::White();
    Draw();
    int white = 0, other = 0;
    for (int y = 0; y < HEIGHT; ++y)
        for (int x = 0; x < WIDTH; ++x) {
            const Rgb p = At(x, y);
            // White blended over blue raises red and green equally, so a pixel where they differ
            // cannot be a glyph in white; such pixels are counted apart.
            if (p.r > 200 && p.g > 200)
                ++white;
            else if (!Near(p, {0, 0, 255}, 0) && p.r != p.g)
                ++other;
        }
    EXPECT_GT(white, 100);
    EXPECT_EQ(other, 0) << "glyph pixels are white over blue, blended";
    // Centred: nothing near the top and bottom edges.
    for (int x = 0; x < WIDTH; ++x) {
        EXPECT_TRUE(Near(At(x, 5), {0, 0, 255}, 0));
        EXPECT_TRUE(Near(At(x, HEIGHT - 5), {0, 0, 255}, 0));
    }
}

TEST_F(WindowBackendTest, MeshesOfOneKindAreDrawnInOneCall) {
    // Ten boxes to a row and five rows, one unit apart and half a unit wide, so none overlap.
    for (int i = 0; i < 50; ++i)
        AddBox(Color::Red(), {static_cast<float>(i % 10) - 5, static_cast<float>(i / 10) - 2, 0}, 0.5f);
    Draw();
    EXPECT_EQ(backend.stats().meshInstances, 50);
    // All fifty go out as instances of one draw, which needs them to share mesh and colour.
    EXPECT_EQ(backend.stats().drawCalls, 1);
    EXPECT_EQ(backend.stats().cameras, 1);
}

TEST_F(WindowBackendTest, CamerasDrawByDepthAndOnlyTheFirstClearsTheColour) {
    AddBox(Color::Red());
    GameObject* g = GameObject::Create("Overlay");
    g->transform().SetPosition({0, 0, -10});
    auto* overlay = g->AddComponent<Camera>();
    overlay->depth = 5;
    overlay->backgroundColor = Color::Green();
    // The overlay sees no layer, so all it could change is the background: had it cleared the
    // colour, the whole screen would be green.
    overlay->cullingMask = 0;
    // The main camera was made first but goes first because of its lower depth, 1 against 5.
    camera->depth = 1;
    std::vector<std::string> order;
    RenderHooks::OnBeforeCameraRender.Add([&order](Camera& c) { order.push_back(c.gameObject().name); });
    Draw();
    EXPECT_EQ(order, (std::vector<std::string>{"Camera", "Overlay"}));
    EXPECT_GT(Centre().r, 150);
    // Still the first camera's background after the second has run.
    EXPECT_TRUE(Near(At(3, 3), {0, 0, 255}, 0));
}

TEST_F(WindowBackendTest, AttachedTheWorldsFramesDrawThroughTheBackend) {
    int drawn = 0;
    RenderHooks::OnBeforeCameraRender.Add([&drawn](Camera&) { ++drawn; });
    backend.Attach(*world);
    EXPECT_EQ(world->screenWidth(), WIDTH);
    EXPECT_EQ(world->screenHeight(), HEIGHT);
    // Attaching gives the world the window's size and a frame rate of 60 until a request names
    // another.
    EXPECT_EQ(world->time().targetFrameRate, 60);
    AddBox(Color::Red());
    Frames(2);
    EXPECT_EQ(drawn, 2);
    pixels = backend.ReadPixels();
    EXPECT_GT(Centre().r, 150);
    if (backend.gui().available()) {
        // The GUI opens and closes a frame of its own within each drawn frame, so the counts match
        // and none stays open.
        EXPECT_EQ(backend.gui().frames(), 2);
        EXPECT_FALSE(backend.gui().inFrame());
    }
    backend.Detach();
    // The world still steps after detaching; the unchanged count shows that it no longer draws.
    Frames(1);
    EXPECT_EQ(drawn, 2);
}

TEST_F(WindowBackendTest, ScreenshotsAreWrittenAsPngOffTheFrameAndFailuresAreLogged) {
    AddBox(Color::Red());
    AddImage(AddCanvas(), Color::Green(), {0, 0}, {30, 30});
    Draw();
    // The seed and the fixture's address go into the name so that test runs side by side do not
    // share a folder.
    const auto dir = std::filesystem::temp_directory_path() /
        ("knifeline-shot-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
         std::to_string(reinterpret_cast<std::uintptr_t>(this)));
    std::filesystem::create_directories(dir);
    const std::string path = (dir / "frame.png").string();
    backend.SaveScreenshot(path);
    // The folder does not exist, so this write has to fail.
    backend.SaveScreenshot((dir / "missing" / "frame.png").string());
    // Returns how many screenshots were saved: one of the two asked for. The file is only read
    // after this call.
    EXPECT_EQ(backend.FinishScreenshots(), 1);
    EXPECT_TRUE(Logged("[WindowBackend] Screenshot saved: " + path));
    EXPECT_EQ(errors.size(), 1u);

    std::ifstream in(path, std::ios::binary);
    const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    auto decoded = ImageCodec::DecodePng(bytes);
    ASSERT_TRUE(decoded) << decoded.Error();
    ASSERT_EQ(decoded.Value().width, WIDTH);
    ASSERT_EQ(decoded.Value().height, HEIGHT);
    // Both bottom-up: the image matches what was read back, pixel for pixel.
    const auto& image = decoded.Value().pixels;
    for (std::size_t i = 0; i < image.size(); ++i) {
        ASSERT_EQ(image[i].r, pixels[i * 4]);
        ASSERT_EQ(image[i].g, pixels[i * 4 + 1]);
        ASSERT_EQ(image[i].b, pixels[i * 4 + 2]);
    }
    // A failed save does not create the folder it lacked.
    EXPECT_FALSE(std::filesystem::exists(dir / "missing"));
    std::filesystem::remove_all(dir);
}

TEST_F(WindowBackendTest, TheDebugGuisLabelsButtonsAndTexturesAreDrawnOverEverything) {
    if (!backend.gui().available()) GTEST_SKIP() << "no immediate-mode GUI library in this build";
    // A black cover hides the scene, so whatever is lit afterwards comes from the GUI.
    AddImage(AddCanvas(), Color::Black());
    auto texture = std::make_unique<Texture2D>(2, 2);
    // Bottom row red, top row green: the GUI's top-down rect shows green at its top.
    texture->SetPixels32(std::vector<Color32>{{255, 0, 0}, {255, 0, 0}, {0, 255, 0}, {0, 255, 0}});
    texture->Apply();
    DebugGui& gui = DebugGui::For(*world);
    gui.DrawTexture(Rect(0, 0, 40, 40), *texture);
    gui.SetColor(Color::White());
    gui.Label(Rect(10, 100, 100, 30), "Hello");
    gui.Button(Rect(10, 200, 100, 40), "OK");
    Draw();
    // Top-down GUI rects: y 0..40 from the top is the screen's top 40 rows.
    EXPECT_TRUE(Near(At(20, HEIGHT - 5), {0, 255, 0}, 40));
    // The tolerance is wide because two rows of texels are stretched over 40 pixels; both points
    // keep 5 pixels from the rect's edges.
    EXPECT_TRUE(Near(At(20, HEIGHT - 35), {255, 0, 0}, 40));
    // Counts lit pixels between two heights measured from the top. Pixels count from the bottom,
    // so 100 to 130 becomes HEIGHT - 130 to HEIGHT - 100.
    auto lit = [&](int top, int bottom) {
        int n = 0;
        for (int y = HEIGHT - bottom; y < HEIGHT - top; ++y)
            for (int x = 0; x < WIDTH; ++x) n += At(x, y).r > 100 ? 1 : 0;
        return n;
    };
    EXPECT_GT(lit(100, 130), 10);
    EXPECT_GT(lit(200, 240), 40);
    // The gap between the texture and the label stays dark, so the counts above belong to their
    // own rects.
    EXPECT_EQ(lit(50, 90), 0);

    // A texture that is gone is skipped, not read.
    texture.reset();
    Draw();
    // With the texture gone, the black canvas shows in its place.
    EXPECT_TRUE(Near(At(20, HEIGHT - 5), {0, 0, 0}, 0));
}

TEST_F(WindowBackendTest, EitherTheWorldOrTheBackendMayEndFirst) {
    backend.Attach(*world);
    // The world ends while the backend is still attached to it, so the next two calls must do
    // without it.
    world.reset();
    // The backend notices the world has gone: no drawing, pacing or detaching through it.
    backend.SwapAndPace();
    backend.Detach();

    world = std::make_unique<World>();
    world->CreateScene("Again");
    int drawn = 0;
    RenderHooks::OnBeforeCameraRender.Add([&drawn](Camera&) { ++drawn; });
    GameObject::Create("Camera")->AddComponent<Camera>();
    // The same backend serves a second world after the first has gone.
    backend.Attach(*world);
    Frames(1);
    EXPECT_EQ(drawn, 1);
    // Now the other order: the window closes while the world lives on. The next frame must run
    // without drawing.
    backend.Close();
    Frames(1);
    EXPECT_EQ(drawn, 1);
    EXPECT_FALSE(backend.isOpen());
}

TEST_F(WindowBackendTest, AResizedWindowResizesTheWorldsScreenAndTheFrame) {
    backend.Attach(*world);
    SDL_SetWindowSize(backend.window(), 90, 150);
    // The new size reaches the backend and the world only when the window's events are pumped.
    backend.PumpEvents(*world);
    EXPECT_EQ(backend.pixelWidth(), 90);
    EXPECT_EQ(backend.pixelHeight(), 150);
    EXPECT_EQ(world->screenWidth(), 90);
    EXPECT_EQ(world->screenHeight(), 150);
    AddBox(Color::Red());
    Frames(1);
    // The frame read back has the new size too, at four bytes a pixel.
    EXPECT_EQ(backend.ReadPixels().size(), static_cast<std::size_t>(90 * 150 * 4));
}

TEST_F(WindowBackendTest, PointerPositionsArriveInTheFramesPixels) {
    backend.Attach(*world);
    ASSERT_TRUE(PlatformServices::displaySettings().SetResolution(WIDTH / 4, HEIGHT / 4, true, 60));
    Frames(1);
    SDL_Event press{};
    press.type = SDL_MOUSEBUTTONDOWN;
    press.button.windowID = SDL_GetWindowID(backend.window());
    press.button.button = SDL_BUTTON_LEFT;
    press.button.state = SDL_PRESSED;
    // SDL gives window units from the top. Across, WIDTH / 2 becomes WIDTH / 8 in a frame a
    // quarter as wide; down, a quarter from the top is three quarters up, or HEIGHT * 3 / 16 in
    // the frame.
    press.button.x = WIDTH / 2;
    press.button.y = HEIGHT / 4; // a quarter of the way down
    ASSERT_EQ(SDL_PushEvent(&press), 1);
    backend.PumpEvents(*world);
    // The pumped press shows in Input once the world has run a frame.
    Frames(1);
    EXPECT_TRUE(Input::pointerHeld());
    EXPECT_NEAR(Input::pointerPosition().x, WIDTH / 8.0f, 0.5f);
    EXPECT_NEAR(Input::pointerPosition().y, HEIGHT * 3 / 16.0f, 0.5f);
}

// The refresh rate a request prefers caps the frames of a real clock.
TEST_F(WindowBackendTest, TheFrameRateARequestPrefersCapsTheFrames) {
    WorldOptions options;
    // Pacing is measured here in real time, so the world needs a clock that follows it.
    options.clock = std::make_unique<RealClock>();
    NewWorld(std::move(options));
    backend.Attach(*world);
    ASSERT_TRUE(PlatformServices::displaySettings().SetResolution(WIDTH, HEIGHT, true, 30));
    Frames(1);
    EXPECT_EQ(world->time().targetFrameRate, 30);
    const auto start = std::chrono::steady_clock::now();
    int frames = 0;
    while (std::chrono::steady_clock::now() - start < std::chrono::milliseconds(600)) {
        world->Step();
        ++frames;
    }
    // 18 frames at 30 a second; 36 at the default 60.
    EXPECT_LE(frames, 22);
    EXPECT_GE(frames, 6);
}

TEST(WindowBackendDisplayTest, TheOffscreenDriverCountsAsADisplayWhenAskedFor) {
    const char* before = std::getenv("SDL_VIDEODRIVER");
    // Copied before the variable is changed, since setenv may invalidate the text getenv returned.
    // Afterwards `before` is only tested for null, which tells a variable that was unset from one
    // that was empty.
    const std::string saved = before ? before : "";
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    EXPECT_TRUE(WindowBackend::DisplayAvailable());
    // The environment belongs to the whole process, so it is put back for the tests that follow.
    if (before)
        setenv("SDL_VIDEODRIVER", saved.c_str(), 1);
    else
        unsetenv("SDL_VIDEODRIVER");
}
