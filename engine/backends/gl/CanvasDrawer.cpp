/*
 * Turns the world's canvas trees into one batch of screen-space geometry and draws it. Build walks
 * each canvas through DrawTree, which hands images and texts to their own draw methods; these map
 * local rect coordinates to pixels through a Frame and append to _batch. Text also fills _atlas on
 * the way, so the glyph pages are synced once, after the walk. DrawBatch then submits what the
 * last Build left in the batch, so Build comes first in each frame.
 */
#include "engine/backends/gl/CanvasDrawer.h"
#include <algorithm>
#include <array>
#include <cmath>
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/math/Mathf.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasMaterial.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFonts.h"
#include "engine/ui/UiPointerSystem.h"
#include "engine/ui/text/GlyphAtlas.h"

namespace engine {

namespace {

// About half a step of an 8-bit channel (1/255 is roughly 0.0039), so what is skipped at or under
// it would hardly change a pixel.
constexpr float MIN_ALPHA = 0.002f;

Vector2 XY(Vector3 v) { return {v.x, v.y}; }

// Disc coordinates (-1..1 across `disc`) of a local point.
Vector2 DiscUv(Rect disc, float x, float y) {
    // A disc without width or height gives 0, its centre line, instead of a division by zero. With
    // disc.x 10 and width 40, x = 20 gives 10 / 40 * 2 - 1 = -0.5.
    const float u = disc.width != 0 ? (x - disc.x) / disc.width * 2 - 1 : 0;
    const float v = disc.height != 0 ? (y - disc.y) / disc.height * 2 - 1 : 0;
    return {u, v};
}

} // namespace

// Defined here because the header only forward-declares GlyphAtlas, and the unique_ptr needs the
// complete type to delete it.
CanvasDrawer::CanvasDrawer() = default;
CanvasDrawer::~CanvasDrawer() = default;

void CanvasDrawer::Init() {
    _batch.Init();
    _pages.Init(GLYPH_PAGE_SIZE, GLYPH_PAGES);
}

void CanvasDrawer::Destroy() {
    _batch.Destroy();
    _pages.Destroy();
}

// Probes the transform at the local origin and one unit along x and y; the differences are the
// pixel axes. At a scale of 2 with the origin at (100, 50), axisX is (2, 0) and Map(10, 0) gives
// (120, 50).
CanvasDrawer::Frame CanvasDrawer::FrameOf(const RectTransform& rt) {
    const Transform& t = rt.transform();
    const Vector2 o = XY(t.TransformPoint({0, 0, 0}));
    return {o, XY(t.TransformPoint({1, 0, 0})) - o, XY(t.TransformPoint({0, 1, 0})) - o};
}

void CanvasDrawer::Build(World& world, int width, int height) {
    _batch.Begin();
    _screen = {static_cast<float>(width), static_cast<float>(height)};
    UiPointerSystem* ui = UiPointerSystem::Find(world);
    if (!ui) return;
    for (Canvas* canvas : ui->CanvasesInDrawOrder()) {
        canvas->UpdateTransform();
        DrawTree(canvas->gameObject());
    }
    if (_atlas) _pages.Sync(*_atlas);
}

void CanvasDrawer::DrawBatch(DrawStats& stats) {
    // The 0 must match the value GlRenderer::DrawCanvases sets for the uGlyphs sampler.
    _pages.Bind(0);
    _batch.Draw(stats);
}

void CanvasDrawer::DrawTree(const GameObject& g) {
    // An inactive object hides its whole subtree, while a disabled graphic below skips only itself
    // and its children are still drawn.
    if (!g.activeSelf()) return;
    if (const RectTransform* rt = g.GetComponent<RectTransform>()) {
        // Laid out on the way down, parents before their children, so every
        // drawn element's pose is up to date; hidden branches wait until shown.
        const Rect area = rt->rect();
        for (const auto& c : g.components()) {
            auto* graphic = dynamic_cast<Graphic*>(c.get());
            if (!graphic || !graphic->IsActiveAndEnabled()) continue;
            if (auto* image = dynamic_cast<Image*>(graphic))
                DrawImage(*image, *rt, area);
            else if (auto* text = dynamic_cast<Text*>(graphic))
                DrawText(*text, *rt, area);
        }
    }
    for (const auto& child : g.children()) DrawTree(*child);
}

void CanvasDrawer::DrawImage(Image& image, const RectTransform& rt, Rect area) {
    Color color = image.EffectiveColor();
    // The tint comes before the alpha test, so a material can also hide the image.
    if (image.material) color = CanvasMaterial::Apply(*image.material, color);
    if (color.a <= MIN_ALPHA) return;
    if (area.width == 0 || area.height == 0) return;
    const bool round = image.sprite == CIRCLE_SPRITE;
    const Frame frame = FrameOf(rt);
    if (image.type == Image::Type::Filled && image.fillMethod == Image::FillMethod::Radial360) {
        DrawRadial(image, frame, area, area, round, color);
        return;
    }
    const Rect r = image.FilledRect(area);
    if (r.width <= 0 || r.height <= 0) return;
    const Vector2 corners[4] = {frame.Map(r.x, r.y), frame.Map(r.x, r.YMax()), frame.Map(r.XMax(), r.YMax()),
                                frame.Map(r.XMax(), r.y)};
    // Disc coordinates are measured across the full area, not the filled part, so a half-filled
    // circle is cut rather than squeezed: filled to half its width, u runs from -1 to 0. Discs are
    // tested before covers because they leave the corners of their rect bare.
    if (round) {
        const Vector2 uvs[4] = {DiscUv(area, r.x, r.y), DiscUv(area, r.x, r.YMax()), DiscUv(area, r.XMax(), r.YMax()),
                                DiscUv(area, r.XMax(), r.y)};
        _batch.AddQuad(corners, uvs, color, CanvasBatcher::Mode::Disc);
    } else if (frame.Upright() && Covers(corners)) {
        _batch.AddCover(_screen, color);
    } else {
        const Vector2 uvs[4] = {};
        _batch.AddQuad(corners, uvs, color, CanvasBatcher::Mode::Plain);
    }
}

// Compares the bounding box, which equals the quad only while its sides follow the screen axes;
// DrawImage therefore checks Upright first. Taking both minimum and maximum keeps mirrored quads
// working.
bool CanvasDrawer::Covers(const Vector2 (&corners)[4]) const {
    float x0 = corners[0].x, x1 = x0, y0 = corners[0].y, y1 = y0;
    for (const Vector2& c : corners) {
        x0 = std::min(x0, c.x), x1 = std::max(x1, c.x);
        y0 = std::min(y0, c.y), y1 = std::max(y1, c.y);
    }
    return x0 <= 0 && y0 <= 0 && x1 >= _screen.x && y1 >= _screen.y;
}

// Builds a fan around the rect's centre. Cutting the sweep at each rect corner keeps both outer
// points of a triangle on one side, so the outline is exact. A square filled by a quarter,
// clockwise from the top, gets steps at 0, 45 and 90 degrees and so two triangles.
void CanvasDrawer::DrawRadial(const Image& image, const Frame& frame, Rect area, Rect disc, bool round, Color color) {
    const float fill = image.fillAmount();
    if (fill <= 0) return;
    const Vector2 c = area.Center();
    const float hw = area.width * 0.5f, hh = area.height * 0.5f;
    // Origins: 0 bottom, 1 right, 2 top, 3 left; clockwise runs towards smaller angles.
    const float starts[4] = {-90, 0, 90, 180};
    const float start = starts[std::clamp(image.fillOrigin, 0, 3)] * Mathf::DEG2RAD;
    const float direction = image.fillClockwise ? -1.0f : 1.0f;
    const float sweep = fill * 2 * Mathf::PI;
    // The sweep's ends and every corner inside it, in sweep order.
    std::array<float, 6> steps{};
    // Six slots are enough: the two ends and at most four corners.
    std::size_t n = 0;
    steps[n++] = 0;
    const float cornerAngle = std::atan2(hh, hw);
    const float corners[4] = {cornerAngle, Mathf::PI - cornerAngle, Mathf::PI + cornerAngle,
                              2 * Mathf::PI - cornerAngle};
    for (float a : corners) {
        float s = (a - start) * direction;
        // fmod keeps the sign of its input, so negative results are moved up into one full turn.
        // The strict comparisons after it drop corners that coincide with an end and would add an
        // empty triangle.
        s = std::fmod(s, 2 * Mathf::PI);
        if (s < 0) s += 2 * Mathf::PI;
        if (s > 0 && s < sweep) steps[n++] = s;
    }
    steps[n++] = sweep;
    // The corners are listed counter-clockwise from angle 0, which is out of order for other
    // starts or a clockwise sweep; the fan joins neighbours, so they must be sorted.
    for (std::size_t i = 1; i < n; ++i)
        for (std::size_t j = i; j > 0 && steps[j] < steps[j - 1]; --j) std::swap(steps[j], steps[j - 1]);
    // Follows the ray from the centre to the nearer of the vertical and horizontal sides. A ray
    // parallel to a side gets a huge distance instead of a division by zero: with hw 50 and hh 30,
    // angle 0 gives t = 50.
    auto boundary = [&](float s) {
        const float a = start + direction * s;
        const float dx = std::cos(a), dy = std::sin(a);
        const float tx = std::abs(dx) > 1e-6f ? hw / std::abs(dx) : 1e30f;
        const float ty = std::abs(dy) > 1e-6f ? hh / std::abs(dy) : 1e30f;
        const float t = std::min(tx, ty);
        return Vector2{c.x + dx * t, c.y + dy * t};
    };
    const CanvasBatcher::Mode mode = round ? CanvasBatcher::Mode::Disc : CanvasBatcher::Mode::Plain;
    auto uv = [&](Vector2 p) { return round ? DiscUv(disc, p.x, p.y) : Vector2{0, 0}; };
    for (std::size_t i = 0; i + 1 < n; ++i) {
        const Vector2 a = boundary(steps[i]), b = boundary(steps[i + 1]);
        const Vector2 pts[3] = {frame.Map(c.x, c.y), frame.Map(a.x, a.y), frame.Map(b.x, b.y)};
        const Vector2 uvs[3] = {uv(c), uv(a), uv(b)};
        _batch.AddTriangle(pts, uvs, color, mode);
    }
}

void CanvasDrawer::DrawText(Text& text, const RectTransform& rt, Rect area) {
    const Color color = text.EffectiveColor();
    if (color.a <= MIN_ALPHA || text.text().empty()) return;
    const LaidOutText& laid = text.Layout();
    if (laid.glyphs.empty()) return;
    // Created with the first text that has glyphs, with the same page size and count that Init
    // gave _pages.
    if (!_atlas) _atlas = std::make_unique<GlyphAtlas>(UiFonts::Library(), GLYPH_PAGE_SIZE, GLYPH_PAGES);
    const Frame frame = FrameOf(rt);
    // Glyphs are rasterised at the canvas's scale, not the element's own: a
    // text that is being scaled by an animation stretches its bitmaps rather
    // than filling the atlas with a new size every frame.
    const float onScreen = std::sqrt(std::abs(frame.axisX.x * frame.axisY.y - frame.axisX.y * frame.axisY.x));
    const Canvas* canvas = rt.canvas();
    // The floor matters because the glyph metrics below are divided by this scale.
    const float scale = std::max(1e-4f, canvas ? canvas->scaleFactor() : onScreen);
    const bool upright = frame.Upright() && std::abs(onScreen - scale) < 1e-3f;
    const float inv = 1.0f / static_cast<float>(GLYPH_PAGE_SIZE);
    for (const LaidOutText::Glyph& g : laid.glyphs) {
        if (g.font == NO_FONT) continue;
        const GlyphAtlas::Entry* e = _atlas->Find(g.font, g.id, g.size * scale);
        if (!e || e->page < 0 || e->width == 0 || e->height == 0) continue;
        // Bitmap measures are in pixels, so they go back to local units before Map scales them up
        // again: at scale 2, a bitmap 20 wide is 10 units here.
        const float x0 = area.x + g.x + e->left / scale;
        const float y1 = area.y + g.y + e->top / scale;
        const float w = static_cast<float>(e->width) / scale, h = static_cast<float>(e->height) / scale;
        Vector2 corners[4] = {frame.Map(x0, y1 - h), frame.Map(x0, y1), frame.Map(x0 + w, y1),
                              frame.Map(x0 + w, y1 - h)};
        if (upright) {
            // Whole pixels, one texel to one pixel.
            const Vector2 top{std::round(corners[1].x), std::round(corners[1].y)};
            const float pw = static_cast<float>(e->width) * (frame.axisX.x < 0 ? -1.0f : 1.0f);
            const float ph = static_cast<float>(e->height) * (frame.axisY.y < 0 ? -1.0f : 1.0f);
            corners[0] = {top.x, top.y - ph};
            corners[1] = top;
            corners[2] = {top.x + pw, top.y};
            corners[3] = {top.x + pw, top.y - ph};
        }
        const float u0 = static_cast<float>(e->x) * inv, u1 = static_cast<float>(e->x + e->width) * inv;
        const float v0 = static_cast<float>(e->y) * inv, v1 = static_cast<float>(e->y + e->height) * inv;
        // The smaller v goes to the top corners, in the same order as `corners`: bottom left, top
        // left, top right, bottom right.
        const Vector2 uvs[4] = {{u0, v1}, {u0, v0}, {u1, v0}, {u1, v1}};
        _batch.AddQuad(corners, uvs, color, CanvasBatcher::Mode::Glyph, e->page);
    }
}

} // namespace engine
