/*
 * Checks that the RectPlacement shorthands create a named rect under the given parent, by
 * comparing its place on screen with pixels worked out by hand.
 */
#include <gtest/gtest.h>
#include "engine/ui/RectPlacement.h"
#include "support/CanvasFixture.h"

using namespace engine;

using RectPlacementTest = CanvasFixture;

// At 1080 x 2340 a canvas unit is a pixel.
TEST_F(RectPlacementTest, TheShorthandsPlaceARectUnderItsParent) {
    GameObject* canvas = MakeCanvas();
    // At places the rect's centre: from the corner (1080, 2340) the offset leads to (1020, 2310),
    // and half of 100 x 40 less gives (970, 2290).
    const struct {
        const char* what;
        RectPlacement place;
        Rect pixels;
    } cases[] = {
        {"stretch", RectPlacement::Stretch(), {0, 0, 1080, 2340}},
        {"at the top-right corner, moved in", RectPlacement::At({1, 1}, {-60, -30}, {100, 40}), {970, 2290, 100, 40}},
        {"at the centre", RectPlacement::At({0.5f, 0.5f}, {0, 0}, {200, 100}), {440, 1120, 200, 100}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        GameObject* g = c.place.CreateRect("Rect", canvas);
        EXPECT_EQ(g->transform().parent(), &canvas->transform());
        EXPECT_EQ(g->name, "Rect");
        EXPECT_TRUE(RectNear(RT(g).screenRect(), c.pixels, 1e-3f));
    }
}
