#include <gtest/gtest.h>
#include <cmath>
#include "support/DrawFixture.h"
#include "engine/backends/gl/BlobShadows.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Quaternion.h"
#include "engine/render/RenderSettings.h"

using namespace engine;

namespace {

constexpr float FADE = 4;

struct Rows {
    float rows[12];
};

Rows RowsOf(Vector3 position, Vector3 euler, Vector3 scale) {
    const Matrix4x4 m = Matrix4x4::TRS(position, Quaternion::Euler(euler), scale);
    Rows r{};
    for (int row = 0; row < 3; ++row)
        for (int col = 0; col < 4; ++col) r.rows[row * 4 + col] = m(row, col);
    return r;
}

// The unit box of the registry's meshes.
constexpr Vector3 CENTRE{0, 0, 0}, HALF{0.5f, 0.5f, 0.5f};

} // namespace

// The ellipse follows the caster's footprint on the plane, spreads and fades
// as it rises, is thrown away from a slanting light by the height of the
// caster's centre, and is gone past the fade height or under the plane.
TEST(BlobShadowsTest, TheShadowSpansTheFootprintAndFadesWithHeight) {
    // The ellipse's half axis for a footprint half size at a height's share of the fade.
    auto radius = [](float half, float rise) {
        return half * BlobShadows::SPREAD * (1 + 0.5f * rise) + BlobShadows::MARGIN;
    };
    const float turned = 30 * 3.14159265f / 180;
    struct Case {
        const char* what;
        Vector3 position, euler, scale;
        Vector2 lean;
        bool casts;
        float alpha, major, minor;
        Vector3 along; // the major axis, either way round
        Vector2 at; // the centre on the plane
    };
    const Case cases[] = {
        {"a box resting on the plane",
         {2, 0.5f, 3},
         {},
         {1, 1, 1},
         {},
         true,
         1,
         radius(0.5f, 0),
         radius(0.5f, 0),
         {},
         {2, 3}},
        {"raised half the fade height",
         {0, 2.5f, 0},
         {},
         {1, 1, 1},
         {},
         true,
         0.5f,
         radius(0.5f, 0.5f),
         radius(0.5f, 0.5f),
         {},
         {0, 0}},
        {"a wall turned 30 degrees",
         {0, 1, 0},
         {0, 30, 0},
         {4, 2, 0.5f},
         {},
         true,
         1,
         radius(2, 0),
         radius(0.25f, 0),
         {std::cos(turned), 0, -std::sin(turned)},
         {0, 0}},
        {"under a slanting light",
         {1, 2, 0},
         {},
         {1, 1, 1},
         {0.5f, -0.25f},
         true,
         0.625f,
         radius(0.5f, 0.375f),
         radius(0.5f, 0.375f),
         {},
         {2, -0.5f}},
        {"at the fade height", {0, 4.5f, 0}, {}, {1, 1, 1}, {}, false, 0, 0, 0, {}, {}},
        {"under the plane", {0, -0.6f, 0}, {}, {1, 1, 1}, {}, false, 0, 0, 0, {}, {}},
        {"sunk halfway into it",
         {0, 0, 0},
         {},
         {1, 1, 1},
         {1, 1},
         true,
         1,
         radius(0.5f, 0),
         radius(0.5f, 0),
         {},
         {0, 0}},
        {"squashed flat", {0, 1, 0}, {}, {0, 0, 0}, {}, false, 0, 0, 0, {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Rows r = RowsOf(c.position, c.euler, c.scale);
        BlobShadows::Blob blob;
        ASSERT_EQ(BlobShadows::Shape(r.rows, CENTRE, HALF, 0, FADE, c.lean, blob), c.casts);
        if (!c.casts) continue;
        EXPECT_NEAR(blob.centre.x, c.at.x, 1e-4f);
        EXPECT_NEAR(blob.centre.y, BlobShadows::LIFT, 1e-6f) << "on the plane";
        EXPECT_NEAR(blob.centre.z, c.at.y, 1e-4f);
        EXPECT_NEAR(blob.alpha, c.alpha, 1e-4f);
        EXPECT_NEAR(blob.axisA.Magnitude(), c.major, 1e-3f);
        EXPECT_NEAR(blob.axisB.Magnitude(), c.minor, 1e-3f);
        EXPECT_NEAR(blob.axisA.y, 0, 1e-6f);
        EXPECT_NEAR(Vector3::Dot(blob.axisA, blob.axisB), 0, 1e-4f);
        if (c.along.SqrMagnitude() > 0) {
            EXPECT_NEAR(std::abs(Vector3::Dot(blob.axisA.Normalized(), c.along)), 1, 1e-3f) << "along the wall";
        }
    }
}

// A light's lean is how far it throws a shadow per unit of height, bounded;
// one that does not shine down throws it straight down.
TEST(BlobShadowsTest, TheLightsLeanComesFromItsSlantUpToItsBound) {
    struct Case {
        const char* what;
        Vector3 direction;
        Vector2 lean;
    };
    const Case cases[] = {
        {"straight down", {0, -2, 0}, {0, 0}},
        {"slanting", {0.45f, -0.8f, 0.4f}, {0.5625f, 0.5f}},
        {"grazing: bounded", {3, -1, 0}, {BlobShadows::MAX_LEAN, 0}},
        {"level", {1, 0, 0}, {0, 0}},
        {"from below", {0, 1, 0}, {0, 0}},
        {"none", {0, 0, 0}, {0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Vector2 lean = BlobShadows::LeanOf(c.direction);
        EXPECT_NEAR(lean.x, c.lean.x, 1e-5f);
        EXPECT_NEAR(lean.y, c.lean.y, 1e-5f);
    }
}

namespace {

// A grey floor seen from above and in front, at 45 degrees, lit from straight above.
class ShadowDrawTest : public DrawFixture {
protected:
    void SetUp() override {
        DrawFixture::SetUp();
        if (IsSkipped()) return;
        camera->transform().SetPosition({0, 6, -6});
        camera->transform().SetEulerAngles({45, 0, 0});
        GameObject* floor = AddBox(Color{0.5f, 0.5f, 0.5f});
        floor->GetComponent<MeshFilter>()->mesh = "Quad";
        floor->transform().SetEulerAngles({90, 0, 0});
        floor->transform().SetLocalScale({16, 16, 1});
        RenderSettings::shadows = true;
        RenderSettings::shadowFadeHeight = FADE;
        RenderSettings::lightDirection = {0, -1, 0};
    }
    GameObject* AddCaster(Vector3 size, float bottom, bool casts = true) {
        GameObject* g = AddBox(Color::Red(), {0, bottom + size.y * 0.5f, 0});
        g->transform().SetLocalScale(size);
        g->GetComponent<MeshRenderer>()->castShadows = casts;
        return g;
    }
    // The floor's brightness at a point of the plane, which must be in view.
    int FloorAt(Vector3 world) const {
        const Vector3 p = camera->WorldToScreenPoint(world);
        const int x = static_cast<int>(p.x), y = static_cast<int>(p.y);
        if (x < 0 || y < 0 || x >= WIDTH || y >= HEIGHT) {
            ADD_FAILURE() << "out of view: " << world.x << ", " << world.y << ", " << world.z;
            return -1;
        }
        const Rgb c = At(x, y);
        return c.r + c.g + c.b;
    }
};

} // namespace

TEST_F(ShadowDrawTest, ACasterDarkensTheFloorUnderItByItsFootprintAndLessTheHigherItIs) {
    Draw();
    const int bare = FloorAt({0, 0, 0});
    ASSERT_GT(bare, 150) << "the lit floor";
    EXPECT_NEAR(FloorAt({1.5f, 0, 0}), bare, 3);

    struct Case {
        const char* what;
        float bottom;
        bool casts, shadows;
        float lowest, highest; // the centre's brightness as a share of the bare floor's
    };
    const Case cases[] = {
        {"one unit up", 1, true, true, 0.6f, 0.8f},
        {"three units up: fainter", 3, true, true, 0.85f, 0.96f},
        {"past the fade height", 4.5f, true, true, 0.99f, 1.01f},
        {"not a caster", 1, false, true, 0.99f, 1.01f},
        {"shadows off", 1, true, false, 0.99f, 1.01f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        GameObject* caster = AddCaster({1, 1, 1}, c.bottom, c.casts);
        RenderSettings::shadows = c.shadows;
        Draw();
        const float share = static_cast<float>(FloorAt({0, 0, 0})) / static_cast<float>(bare);
        EXPECT_GE(share, c.lowest);
        EXPECT_LE(share, c.highest);
        EXPECT_NEAR(FloorAt({0, 0, -1.8f}), bare, 3) << "the soft rim ends near the footprint";
        DestroyImmediate(caster);
    }
}

TEST_F(ShadowDrawTest, AWallsShadowRunsAlongItAndTheBackgroundStillDrawsAfterIt) {
    // Far behind the floor, seen over its far edge.
    GameObject* backdrop = AddBox(Color::Green(), {0, 0, 60});
    backdrop->GetComponent<MeshFilter>()->mesh = "Quad";
    backdrop->transform().SetLocalScale({400, 400, 1});
    backdrop->GetComponent<MeshRenderer>()->sharedMaterials().front()->renderQueue = Material::BACKGROUND_QUEUE;
    Draw();
    const int bare = FloorAt({1.5f, 0, 0});
    AddCaster({4, 1, 0.2f}, 1);
    Draw();
    EXPECT_LT(FloorAt({1.5f, 0, 0}), bare * 9 / 10) << "along the wall";
    EXPECT_NEAR(FloorAt({0, 0, -1.5f}), bare, 3) << "not across it";

    // A light from behind the wall throws it towards the camera, by the height of the wall's centre.
    RenderSettings::lightDirection = {0, -1, -1};
    Draw();
    const int lit = FloorAt({0, 0, -3.5f});
    EXPECT_LT(FloorAt({0, 0, -1.5f}), lit * 9 / 10) << "thrown forward";
    EXPECT_NEAR(FloorAt({0, 0, 0}), lit, 3) << "and no longer under the wall";
    const Rgb far = At(WIDTH / 2, HEIGHT - 2);
    EXPECT_GT(far.g, far.r + 60) << "the background is drawn after the shadows";
    EXPECT_GT(far.g, far.b + 60);
}
