#include "app/GameMeshes.h"
#include <algorithm>
#include <array>
#include <cmath>
#include <vector>
#include "engine/math/Mathf.h"
#include "engine/render/MeshRegistry.h"

using engine::Color;
using engine::Mathf;
using engine::MeshBuilder;
using engine::Quaternion;
using engine::Vector2;
using engine::Vector3;

namespace {

// A bright, friendly palette: every target reads against the floor and the sky.
constexpr Color APPLE_RED{0.93f, 0.15f, 0.17f};
constexpr Color APPLE_FLESH{1.0f, 0.95f, 0.74f};
constexpr Color STEM_BROWN{0.45f, 0.27f, 0.11f};
constexpr Color LEAF_GREEN{0.30f, 0.78f, 0.24f};
constexpr Color CARROT_ORANGE{1.0f, 0.55f, 0.08f};
constexpr Color CARROT_FLESH{1.0f, 0.76f, 0.36f};
constexpr Color CARROT_GROOVE{0.74f, 0.31f, 0.02f};
constexpr Color LEAF_DARK{0.18f, 0.58f, 0.16f};
constexpr Color CAN_BLUE{0.12f, 0.52f, 0.96f};
constexpr Color CAN_WHITE{0.97f, 0.97f, 0.97f};
constexpr Color SILVER{0.84f, 0.87f, 0.91f};
constexpr Color CAN_INSIDE{0.30f, 0.32f, 0.36f};
constexpr Color BALLOON_PINK{1.0f, 0.30f, 0.56f};
constexpr Color BALLOON_SHINE{1.0f, 1.0f, 1.0f};
constexpr Color CAN_RED{0.93f, 0.20f, 0.24f};
constexpr Color STRING_WHITE{0.96f, 0.96f, 0.96f};
constexpr Color BLADE{0.86f, 0.89f, 0.94f};
constexpr Color BLADE_SPINE{0.62f, 0.66f, 0.73f};
constexpr Color GOLD{1.0f, 0.80f, 0.16f};
constexpr Color GOLD_LIGHT{1.0f, 0.90f, 0.42f};
constexpr Color HANDLE{0.42f, 0.17f, 0.10f};
constexpr Color METAL{0.52f, 0.58f, 0.68f};
constexpr Color METAL_TOP{0.74f, 0.80f, 0.88f};
constexpr Color METAL_RAIL{0.36f, 0.40f, 0.48f};
constexpr Color RIVET{0.86f, 0.90f, 0.95f};
constexpr Color HAZARD_YELLOW{1.0f, 0.80f, 0.10f};
constexpr Color HAZARD_DARK{0.14f, 0.14f, 0.17f};
constexpr Color GATE_RIM{0.80f, 0.97f, 1.0f};
constexpr Color GATE_CYAN{0.16f, 0.78f, 1.0f};
constexpr Color LABEL_INK{1.0f, 1.0f, 1.0f};
constexpr Color LABEL_PLATE{0.10f, 0.12f, 0.26f};
constexpr Color BRICK{0.88f, 0.46f, 0.30f};
constexpr Color BRICK_TOP{0.96f, 0.62f, 0.44f};
constexpr Color GOAL_POST{0.97f, 0.97f, 0.97f};
constexpr Color GOAL_RED{0.95f, 0.22f, 0.25f};
constexpr Color CHECK_DARK{0.16f, 0.16f, 0.2f};
constexpr Color FLOOR_A{0.60f, 0.87f, 0.66f};
constexpr Color HILL_NEAR{0.42f, 0.76f, 0.50f};
constexpr Color HILL_FAR{0.56f, 0.80f, 0.78f};

constexpr int ROUND = 14;

using Profile = std::vector<Vector2>;

// The profile's radius at height y (profiles run bottom to top).
float RadiusAt(const Profile& p, float y) {
    for (std::size_t i = 0; i + 1 < p.size(); ++i) {
        const Vector2 a = p[i], b = p[i + 1];
        if ((y >= a.y && y <= b.y) || (y <= a.y && y >= b.y)) {
            const float t = b.y == a.y ? 0.0f : (y - a.y) / (b.y - a.y);
            return a.x + (b.x - a.x) * t;
        }
    }
    return 0;
}

// The part of a lathe above (or below) the cut height, closed by a cut face
// in `inside` colour; `shift` moves it into the piece's own space.
void CutLathe(MeshBuilder& b, const Profile& p, float cut, bool above, Color skin, Color inside, Vector3 shift) {
    Profile part;
    const float r = RadiusAt(p, cut);
    if (above) part.push_back({r, cut});
    for (const Vector2& v : p)
        if (above ? v.y > cut : v.y < cut) part.push_back(v);
    if (!above) part.push_back({r, cut});
    b.SetColor(skin, true);
    b.Lathe(part, shift, ROUND, false);
    b.SetColor(inside);
    b.Disc(shift + Vector3{0, cut, 0}, r, ROUND, above ? Vector3::Down() : Vector3::Up());
    // Ends of the profile that are off the axis keep their own caps.
    const Vector2 end = above ? part.back() : part.front();
    if (end.x > 1e-5f) {
        b.SetColor(skin, true);
        b.Disc(shift + Vector3{0, end.y, 0}, end.x, ROUND, above ? Vector3::Up() : Vector3::Down());
    }
}

// ------------------------------------------------------------------ targets

const Profile& AppleProfile() {
    // Widest exactly at the cut (y 0), so both halves are fitted to the same
    // width and meet edge to edge.
    static const Profile p{{0, -0.34f},    {0.17f, -0.40f}, {0.33f, -0.33f}, {0.43f, -0.16f}, {0.46f, 0.0f},
                           {0.43f, 0.20f}, {0.32f, 0.34f},  {0.15f, 0.37f},  {0, 0.30f}};
    return p;
}

void AppleStem(MeshBuilder& b, Vector3 shift) {
    b.SetColor(STEM_BROWN);
    b.SetPose(shift + Vector3{0, 0.30f, 0}, Quaternion::Euler(0, 0, 12));
    b.Box({0, 0.1f, 0}, {0.05f, 0.24f, 0.05f});
    b.SetColor(LEAF_GREEN);
    b.SetPose(shift + Vector3{0.13f, 0.39f, 0}, Quaternion::Euler(0, 20, -30));
    b.Ellipsoid({0, 0, 0}, {0.16f, 0.03f, 0.08f}, 2, 6);
    b.ResetPose();
}

void Apple(MeshBuilder& b) {
    b.SetColor(APPLE_RED, true);
    b.Lathe(AppleProfile(), Vector3::Zero(), ROUND);
    AppleStem(b, Vector3::Zero());
}

void AppleTop(MeshBuilder& b) {
    const Vector3 shift{0, -0.15f, 0};
    CutLathe(b, AppleProfile(), 0, true, APPLE_RED, APPLE_FLESH, shift);
    AppleStem(b, shift);
}

void AppleBottom(MeshBuilder& b) { CutLathe(b, AppleProfile(), 0, false, APPLE_RED, APPLE_FLESH, {0, 0.15f, 0}); }

const Profile& CarrotProfile() {
    static const Profile p{{0, -0.70f},    {0.10f, -0.38f}, {0.19f, 0.05f}, {0.24f, 0.45f},
                           {0.22f, 0.62f}, {0.12f, 0.70f},  {0, 0.71f}};
    return p;
}

void CarrotLeaves(MeshBuilder& b, Vector3 shift) {
    // Five fronds fanning out, light and dark, so the top reads as leaves.
    const float tilts[5][2] = {{0, 16}, {72, 24}, {144, 12}, {216, 22}, {288, 18}};
    for (int i = 0; i < 5; ++i) {
        b.SetColor(i % 2 == 0 ? LEAF_GREEN : LEAF_DARK);
        b.SetPose(shift + Vector3{0, 0.66f, 0}, Quaternion::Euler(0, tilts[i][0], tilts[i][1]));
        b.Frustum({0, 0, 0}, 0.09f, 0.0f, i % 2 == 0 ? 0.5f : 0.4f, 5);
    }
    b.ResetPose();
}

// Thin darker rings round the root, as a carrot's skin has.
void CarrotGrooves(MeshBuilder& b, Vector3 shift, float from, float to) {
    b.SetColor(CARROT_GROOVE);
    for (float y : {-0.40f, -0.18f, 0.08f, 0.30f}) {
        if (y < from || y > to) continue;
        const float r = RadiusAt(CarrotProfile(), y) + 0.012f;
        b.Frustum(shift + Vector3{0, y - 0.02f, 0}, r, r, 0.04f, 8, false, false);
    }
}

void Carrot(MeshBuilder& b) {
    b.SetColor(CARROT_ORANGE, true);
    b.Lathe(CarrotProfile(), Vector3::Zero(), 8);
    CarrotGrooves(b, Vector3::Zero(), -1, 1);
    CarrotLeaves(b, Vector3::Zero());
}

void CarrotTop(MeshBuilder& b) {
    const Vector3 shift{0, -0.35f, 0};
    CutLathe(b, CarrotProfile(), 0, true, CARROT_ORANGE, CARROT_FLESH, shift);
    CarrotGrooves(b, shift, 0.03f, 1);
    CarrotLeaves(b, shift);
}

void CarrotBottom(MeshBuilder& b) {
    const Vector3 shift{0, 0.35f, 0};
    CutLathe(b, CarrotProfile(), 0, false, CARROT_ORANGE, CARROT_FLESH, shift);
    CarrotGrooves(b, shift, -1, -0.03f);
}

void SodaCan(MeshBuilder& b) {
    b.SetColor(SILVER);
    b.Frustum({0, -0.50f, 0}, 0.23f, 0.28f, 0.06f, ROUND, true, false);
    b.SetColor(CAN_BLUE, true);
    b.Frustum({0, -0.44f, 0}, 0.28f, 0.28f, 0.34f, ROUND, false, false);
    b.SetColor(CAN_WHITE);
    b.Frustum({0, -0.10f, 0}, 0.28f, 0.28f, 0.20f, ROUND, false, false);
    // A red stripe round the white band, the can's label.
    b.SetColor(CAN_RED);
    b.Frustum({0, -0.035f, 0}, 0.285f, 0.285f, 0.07f, ROUND, false, false);
    b.SetColor(CAN_BLUE, true);
    b.Frustum({0, 0.10f, 0}, 0.28f, 0.28f, 0.24f, ROUND, false, false);
    b.SetColor(SILVER);
    b.Frustum({0, 0.34f, 0}, 0.28f, 0.23f, 0.06f, ROUND, false, false);
    // Seen once the lid has flown off.
    b.SetColor(CAN_INSIDE);
    b.Disc({0, 0.40f, 0}, 0.23f, ROUND, Vector3::Up());
}

void SodaCanTop(MeshBuilder& b) {
    b.SetColor(SILVER, true);
    b.Frustum({0, -0.05f, 0}, 0.23f, 0.22f, 0.05f, ROUND);
    b.SetColor(METAL_TOP);
    b.Box({0.06f, 0.015f, 0}, {0.12f, 0.02f, 0.07f});
}

void Baloon(MeshBuilder& b) {
    b.SetColor(BALLOON_PINK, true);
    b.Ellipsoid({0, 0.05f, 0}, {0.45f, 0.55f, 0.45f}, 7, ROUND);
    b.Frustum({0, -0.62f, 0}, 0.07f, 0.0f, 0.14f, 6);
    // A shine on the upper left of the side the player sees makes it a round, blown-up skin.
    b.SetColor(BALLOON_SHINE);
    b.SetPose({-0.18f, 0.25f, -0.35f}, Quaternion::Euler(-25, 20, 25));
    b.Ellipsoid({0, 0, 0}, {0.10f, 0.16f, 0.06f}, 3, 8);
    b.ResetPose();
    b.SetColor(STRING_WHITE);
    // A slack string in three kinks below the knot.
    const Vector3 points[4] = {{0, -0.62f, 0}, {0.04f, -0.80f, 0}, {-0.03f, -0.98f, 0}, {0.02f, -1.15f, 0}};
    for (int i = 0; i < 3; ++i) {
        const Vector3 a = points[i], c = points[i + 1];
        const Vector3 mid = (a + c) * 0.5f;
        const float tilt = std::atan2(c.x - a.x, a.y - c.y) * Mathf::RAD2DEG;
        b.SetPose(mid, Quaternion::Euler(0, 0, tilt));
        b.Box({0, 0, 0}, {0.022f, Vector3::Distance(a, c) + 0.01f, 0.022f});
    }
    b.ResetPose();
}

// --------------------------------------------------------------- the knife

void Knife(MeshBuilder& b) {
    // Shaped in the xy plane with y along the knife, then laid flat so y runs along +z.
    b.SetPose(Vector3::Zero(), Quaternion::Euler(90, 0, 0));
    // A long blade to a plain point, so it reads from behind and far off: a
    // thin bright edge all round a thicker, darker middle.
    b.SetColor(BLADE, true);
    const std::array<Vector2, 5> blade{
        {{-0.10f, 0.06f}, {0.10f, 0.06f}, {0.10f, 0.72f}, {0.0f, 1.0f}, {-0.10f, 0.72f}}};
    b.Prism(blade, -0.014f, 0.014f);
    b.SetColor(BLADE_SPINE);
    const std::array<Vector2, 5> middle{
        {{-0.045f, 0.08f}, {0.045f, 0.08f}, {0.045f, 0.70f}, {0.0f, 0.84f}, {-0.045f, 0.70f}}};
    b.Prism(middle, -0.026f, 0.026f);
    // The guard, then the dark handle with a band round its middle, then the pommel.
    b.SetColor(GOLD);
    b.Box({0, 0.035f, 0}, {0.34f, 0.06f, 0.08f});
    b.SetColor(HANDLE);
    b.Box({0, -0.13f, 0}, {0.12f, 0.27f, 0.09f});
    b.SetColor(GOLD_LIGHT);
    b.Box({0, -0.13f, 0}, {0.13f, 0.03f, 0.10f});
    b.SetColor(GOLD);
    b.Box({0, -0.29f, 0}, {0.16f, 0.06f, 0.11f});
    b.ResetPose();
}

// ------------------------------------------------------- unit-sized blocks

void TwoToneBox(MeshBuilder& b, Color side, Color top) {
    b.SetColor(side, true);
    const Vector3 h{0.5f, 0.5f, 0.5f};
    auto p = [&](float x, float y, float z) { return Vector3{x * h.x, y * h.y, z * h.z}; };
    b.Quad(p(-1, -1, -1), p(1, -1, -1), p(1, 1, -1), p(-1, 1, -1), Vector3::Back());
    b.Quad(p(-1, -1, 1), p(1, -1, 1), p(1, 1, 1), p(-1, 1, 1), Vector3::Forward());
    b.Quad(p(-1, -1, -1), p(-1, 1, -1), p(-1, 1, 1), p(-1, -1, 1), Vector3::Left());
    b.Quad(p(1, -1, -1), p(1, 1, -1), p(1, 1, 1), p(1, -1, 1), Vector3::Right());
    b.Quad(p(-1, -1, -1), p(1, -1, -1), p(1, -1, 1), p(-1, -1, 1), Vector3::Down());
    b.SetColor(top);
    b.Quad(p(-1, 1, -1), p(1, 1, -1), p(1, 1, 1), p(-1, 1, 1), Vector3::Up());
}

void Obstacle(MeshBuilder& b) {
    TwoToneBox(b, METAL, METAL_TOP);
    // On the face the player sees: darker rails along the top and bottom and
    // posts at the ends, a light seam across the plate, rivets on the rails,
    // and a band of warning stripes under the top rail (a wall to bounce off).
    const float face = -0.5f, proud = 0.03f;
    b.SetColor(METAL_RAIL);
    b.Box({0, 0.44f, face}, {1.0f, 0.12f, proud});
    b.Box({0, -0.44f, face}, {1.0f, 0.12f, proud});
    b.Box({-0.48f, 0, face}, {0.04f, 0.76f, proud});
    b.Box({0.48f, 0, face}, {0.04f, 0.76f, proud});
    b.SetColor(METAL_TOP);
    b.Box({0, -0.05f, face}, {0.92f, 0.03f, proud * 0.5f});
    b.SetColor(RIVET);
    constexpr int RIVETS = 10;
    for (int i = 0; i < RIVETS; ++i) {
        const float x = -0.45f + 0.9f * (static_cast<float>(i) + 0.5f) / RIVETS;
        for (float y : {0.44f, -0.44f}) b.Box({x, y, face - proud * 0.5f}, {0.014f, 0.05f, 0.02f});
    }
    constexpr int STRIPES = 12;
    const float top = 0.38f, bottom = 0.24f, width = 0.92f / STRIPES;
    for (int i = 0; i < STRIPES; ++i) {
        b.SetColor(i % 2 == 0 ? HAZARD_YELLOW : HAZARD_DARK);
        const float x = -0.46f + width * static_cast<float>(i);
        // Each stripe leans right: a parallelogram in the face's plane, standing just proud of it.
        const std::array<Vector2, 4> stripe{
            {{x, bottom}, {x + width, bottom}, {x + width * 1.5f, top}, {x + width * 0.5f, top}}};
        b.SetPose({0, 0, 0});
        b.Prism(stripe, face - proud * 0.5f, face);
    }
    b.ResetPose();
}

void Brick(MeshBuilder& b) { TwoToneBox(b, BRICK, BRICK_TOP); }

// A bar from a to b in the xy plane, `w` wide, as a convex quad.
std::array<Vector2, 4> Bar(Vector2 a, Vector2 c, float w) {
    Vector2 d = c - a;
    const float len = d.Magnitude();
    d = len > 0 ? d / len : Vector2{1, 0};
    const Vector2 n{-d.y * w * 0.5f, d.x * w * 0.5f};
    return {{a - n, c - n, c + n, a + n}};
}

void Multiplier(MeshBuilder& b) {
    b.SetColor(GATE_CYAN, true);
    const float t = 0.1f;
    b.Box({0, 0.5f - t * 0.5f, 0}, {1, t, 1});
    b.Box({0, -0.5f + t * 0.5f, 0}, {1, t, 1});
    b.Box({-0.5f + t * 0.5f, 0, 0}, {t, 1 - 2 * t, 1});
    b.Box({0.5f - t * 0.5f, 0, 0}, {t, 1 - 2 * t, 1});
    // A bright rim round the opening on both faces, so the frame reads as a gate to pass through.
    b.SetColor(GATE_RIM);
    const float r = 0.025f, in = 0.5f - t;
    for (float z : {-0.5f, 0.5f}) {
        b.Box({0, in - r * 0.5f, z}, {2 * in, r, 0.02f});
        b.Box({0, -in + r * 0.5f, z}, {2 * in, r, 0.02f});
        b.Box({-in + r * 0.5f, 0, z}, {r, 2 * in, 0.02f});
        b.Box({in - r * 0.5f, 0, z}, {r, 2 * in, 0.02f});
    }
}

// The gate's "x3" sign, read from the -z side: the strokes (the main
// surface, white under a white material) stand out of a dark plate, so the
// label reads over the floor, the sky and the glass alike.
void MultiplierLabel(MeshBuilder& b) {
    b.SetColor(LABEL_PLATE);
    b.Box({0, 0, 0.2f}, {1, 1, 0.6f});
    b.SetColor(LABEL_INK, true);
    // The strokes are drawn about the middle of the label and grown to fill the plate.
    b.SetPose({0.0245f, 0.007f, 0}, Quaternion::Identity(), {1.4f, 1.4f, 1});
    const float w = 0.07f, z0 = -0.5f, z1 = -0.05f;
    auto bar = [&](Vector2 a, Vector2 c) {
        const auto q = Bar(a, c, w);
        // Bar() winds counter-clockwise only for some directions; both orders are fine for Prism's sides.
        const float area = (q[1].x - q[0].x) * (q[2].y - q[0].y) - (q[2].x - q[0].x) * (q[1].y - q[0].y);
        if (area >= 0) {
            b.Prism(q, z0, z1);
        } else {
            const std::array<Vector2, 4> r{{q[3], q[2], q[1], q[0]}};
            b.Prism(r, z0, z1);
        }
    };
    bar({-0.30f, -0.14f}, {-0.08f, 0.10f});
    bar({-0.30f, 0.10f}, {-0.08f, -0.14f});
    // The "3": two bowls open to the left, meeting at a short middle stroke.
    auto arc = [&](Vector2 centre, float radius, float from, float to) {
        constexpr int STEPS = 6;
        Vector2 last{};
        for (int i = 0; i <= STEPS; ++i) {
            const float a = (from + (to - from) * static_cast<float>(i) / STEPS) * Mathf::DEG2RAD;
            const Vector2 p{centre.x + radius * std::cos(a), centre.y + radius * std::sin(a)};
            if (i > 0) {
                // Each stroke runs a little past its ends, so the bends have no gaps.
                Vector2 d = p - last;
                d = d / std::max(d.Magnitude(), 1e-6f) * (w * 0.45f);
                bar(last - d, p + d);
            }
            last = p;
        }
    };
    arc({0.15f, 0.115f}, 0.105f, 160, -90);
    arc({0.15f, -0.115f}, 0.115f, 90, -160);
    bar({0.09f, 0.005f}, {0.16f, 0.005f});
    b.ResetPose();
}

void Goal(MeshBuilder& b) {
    const float post = 0.07f;
    for (float x : {-0.5f + post * 0.5f, 0.5f - post * 0.5f}) {
        for (int i = 0; i < 4; ++i) {
            b.SetColor(i % 2 == 0 ? GOAL_POST : GOAL_RED, i % 2 == 0);
            b.Box({x, -0.5f + 0.1f * (static_cast<float>(i) + 0.5f), 0}, {post, 0.1f, post});
        }
        b.SetColor(GOAL_POST, true);
        b.Box({x, 0.1f, 0}, {post, 0.8f, post});
    }
    // The chequered banner across the top.
    const int columns = 8;
    const float width = (1.0f - 2 * post) / static_cast<float>(columns), height = 0.1f;
    for (int row = 0; row < 2; ++row)
        for (int col = 0; col < columns; ++col) {
            b.SetColor((row + col) % 2 == 0 ? CHECK_DARK : GOAL_POST);
            const float x = -0.5f + post + width * (static_cast<float>(col) + 0.5f);
            b.Box({x, 0.5f - height * (static_cast<float>(row) + 0.5f), 0}, {width, height, 0.2f});
        }
}

void Coin(MeshBuilder& b) {
    // Shaped about y, then stood up to face -z.
    b.SetPose(Vector3::Zero(), Quaternion::Euler(-90, 0, 0));
    b.SetColor(GOLD, true);
    b.Frustum({0, -0.06f, 0}, 0.40f, 0.40f, 0.12f, 16);
    b.SetColor(GOLD_LIGHT);
    b.Frustum({0, 0.06f, 0}, 0.28f, 0.26f, 0.02f, 16, false, true);
    b.Frustum({0, -0.08f, 0}, 0.26f, 0.28f, 0.02f, 16, true, false);
    b.ResetPose();
}

// ------------------------------------------------------------- the stage

// One plain sheet; its material draws the checks (MainScene).
void Floor(MeshBuilder& b) {
    b.SetColor(FLOOR_A);
    b.Quad({-30, 0, -50}, {30, 0, -50}, {30, 0, 50}, {-30, 0, 50}, Vector3::Up());
}

// Two rows of low hills; the renderer's sky gradient fills the rest.
void Backdrop(MeshBuilder& b) {
    for (int row = 0; row < 2; ++row) {
        const float z = row == 0 ? -4.0f : -2.0f, base = -5;
        b.SetColor(row == 0 ? HILL_NEAR : HILL_FAR);
        for (int i = 0; i < 10; ++i) {
            const float x = -100 + 20 * static_cast<float>(i) + (row == 0 ? 0 : 10);
            const float h =
                (row == 0 ? 7.0f : 11.0f) + 3.0f * std::sin(static_cast<float>(i) * 1.7f + static_cast<float>(row));
            b.Triangle({x - 4, base, z}, {x + 24, base, z}, {x + 10, h, z}, Vector3::Back());
        }
    }
}

struct Entry {
    std::string_view name;
    engine::MeshRegistry::BuildFn build;
    // The stage pieces keep their size.
    engine::MeshRegistry::Fit fit = engine::MeshRegistry::Fit::UnitCube;
};

constexpr auto AS_BUILT = engine::MeshRegistry::Fit::AsBuilt;

constexpr std::array<Entry, 18> ENTRIES{{
    {"Knife", Knife},
    {"Apple", Apple},
    {"AppleTop", AppleTop},
    {"AppleBottom", AppleBottom},
    {"Carrot", Carrot},
    {"CarrotTop", CarrotTop},
    {"CarrotBottom", CarrotBottom},
    {"SodaCan", SodaCan},
    {"SodaCanTop", SodaCanTop},
    {"Baloon", Baloon},
    {"Obstacle", Obstacle},
    {"Multiplier", Multiplier},
    {"MultiplierLabel", MultiplierLabel},
    {"Goal", Goal},
    {"Coin", Coin},
    {"Brick", Brick},
    {"Floor", Floor, AS_BUILT},
    {"Backdrop", Backdrop, AS_BUILT},
}};

constexpr std::array<std::string_view, ENTRIES.size()> NAMES = [] {
    std::array<std::string_view, ENTRIES.size()> n{};
    for (std::size_t i = 0; i < ENTRIES.size(); ++i) n[i] = ENTRIES[i].name;
    return n;
}();

} // namespace

std::span<const std::string_view> GameMeshes::Names() { return NAMES; }

void GameMeshes::Register() {
    for (const Entry& e : ENTRIES) engine::MeshRegistry::Register(e.name, e.build, e.fit);
}
