/*
 * Gives UI tests helpers that build canvas trees, and a comparison of rects within a tolerance.
 * MakeCanvas makes a root, MakeRect places a child below a given parent, and MakeImage adds an
 * Image to such a child; Stretch and Centered supply the placement both need.
 */
#pragma once
#include <string>
#include "WorldFixture.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectPlacement.h"
#include "engine/ui/RectTransform.h"

// A WorldFixture with helpers that build canvas trees: a canvas with a
// scaler at the reference resolution, and rect objects placed by anchors.
class CanvasFixture : public WorldFixture {
public:
    using Place = engine::RectPlacement;
    // Dereferences the lookup directly, so g must carry a RectTransform.
    static engine::RectTransform& RT(engine::GameObject* g) { return *g->GetComponent<engine::RectTransform>(); }

protected:
    // Returns the object and not the Canvas, so it can be passed on as a parent.
    engine::GameObject* MakeCanvas(const std::string& name = "Canvas", int sortingOrder = 0, float match = 0) {
        engine::GameObject* g = engine::GameObject::Create(name);
        g->AddComponent<engine::RectTransform>();
        g->AddComponent<engine::CanvasScaler>()->matchWidthOrHeight = match;
        g->AddComponent<engine::Canvas>()->sortingOrder = sortingOrder;
        return g;
    }

    engine::GameObject* MakeRect(const std::string& name, engine::GameObject* parent, const Place& place) {
        return place.CreateRect(name, parent);
    }

    // A rect with an Image that catches hits.
    engine::GameObject* MakeImage(const std::string& name, engine::GameObject* parent, const Place& place) {
        engine::GameObject* g = MakeRect(name, parent, place);
        g->AddComponent<engine::Image>();
        return g;
    }

    static Place Stretch() { return Place::Stretch(); }
    // Position is the offset from the parent's middle: {0, 300} lies 300 units from it along y.
    static Place Centered(engine::Vector2 size, engine::Vector2 position = {}) {
        return Place::At({0.5f, 0.5f}, position, size);
    }
};

// Each side of `actual` within `tolerance` of `expected`.
inline ::testing::AssertionResult RectNear(const engine::Rect& actual, const engine::Rect& expected, float tolerance) {
    // Negating the in-range test makes NaN count as off, since both comparisons are then false.
    auto off = [&](float a, float e) { return !(a >= e - tolerance && a <= e + tolerance); };
    // Compares width and height, not the far edges, so a right edge may differ by up to twice the
    // tolerance.
    if (off(actual.x, expected.x) || off(actual.y, expected.y) || off(actual.width, expected.width) ||
        off(actual.height, expected.height))
        return ::testing::AssertionFailure() << "rect (" << actual.x << ", " << actual.y << ", " << actual.width << ", "
                                             << actual.height << "), expected (" << expected.x << ", " << expected.y
                                             << ", " << expected.width << ", " << expected.height << ")";
    return ::testing::AssertionSuccess();
}
