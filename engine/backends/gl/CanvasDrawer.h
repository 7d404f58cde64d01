#pragma once
#include <memory>
#include "engine/backends/gl/CanvasBatcher.h"
#include "engine/backends/gl/DrawStats.h"
#include "engine/backends/gl/GlyphPages.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"

namespace engine {

class GameObject;
class GlyphAtlas;
class Image;
class Text;
class RectTransform;
class World;

// Draws the world's root canvases over the scene, in their draw order, each
// tree depth first (children over their parents): images with their colour,
// fill and canvas-group opacity (and their material's tint, CanvasMaterial),
// and texts from the glyph atlas. Images over the whole screen (faders,
// shades) are covers: an opaque one drops what is under it, and covers one
// over another blend into one. An image
// whose sprite is "Circle" is drawn as the disc inside its rect; other
// sprite names draw the plain rectangle. Owns the glyph atlas it rasterises
// into. Needs a current context for Init, Draw and Destroy.
class CanvasDrawer {
public:
    static constexpr const char* CIRCLE_SPRITE = "Circle";
    static constexpr int GLYPH_PAGE_SIZE = 1024;
    static constexpr int GLYPH_PAGES = 4;

    CanvasDrawer();
    ~CanvasDrawer();
    CanvasDrawer(const CanvasDrawer&) = delete;
    CanvasDrawer& operator=(const CanvasDrawer&) = delete;

    void Init();
    void Destroy();
    // Builds the canvases' geometry for a screen of width x height pixels;
    // then DrawBatch draws it with the canvas program in use.
    void Build(World& world, int width, int height);
    void DrawBatch(DrawStats& stats);
    bool empty() const { return _batch.empty(); }
    // Whether an opaque image over the whole screen hides everything under it.
    bool coversScene() const { return _batch.covered(); }

private:
    // Local rect coordinates to screen pixels for one element.
    struct Frame {
        Vector2 origin, axisX, axisY;
        Vector2 Map(float x, float y) const { return origin + axisX * x + axisY * y; }
        bool Upright() const { return axisX.y == 0 && axisY.x == 0; }
    };
    static Frame FrameOf(const RectTransform& rt);
    void DrawTree(const GameObject& g);
    // `area`: the element's rect, brought up to date by DrawTree.
    void DrawImage(Image& image, const RectTransform& rt, Rect area);
    void DrawRadial(const Image& image, const Frame& frame, Rect area, Rect disc, bool round, Color color);
    void DrawText(Text& text, const RectTransform& rt, Rect area);
    // Whether the quad spans the whole screen.
    bool Covers(const Vector2 (&corners)[4]) const;

    CanvasBatcher _batch;
    Vector2 _screen;
    GlyphPages _pages;
    std::unique_ptr<GlyphAtlas> _atlas;
};

} // namespace engine
