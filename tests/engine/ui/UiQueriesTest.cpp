/*
 * Looks up canvas objects by name, for their screen centre and for tap events that carry a target
 * name instead of a position. Inactive objects and objects outside a canvas are passed over, and
 * canvases are searched from the top down. The tap resolver must be installed in the world before
 * such a tap is pushed.
 */
#include <gtest/gtest.h>
#include <string>
#include <vector>
#include "support/CanvasFixture.h"
#include "engine/input/InputEvent.h"
#include "engine/ui/IPointerDownHandler.h"
#include "engine/ui/IPointerUpHandler.h"
#include "engine/ui/UiQueries.h"

using namespace engine;

namespace {

class TapCounter : public Behaviour, public IPointerDownHandler, public IPointerUpHandler {
public:
    std::vector<long long> downs, ups;
    void OnPointerDown(const PointerEventData&) override { downs.push_back(World::Current().time().frameCount); }
    void OnPointerUp(const PointerEventData&) override { ups.push_back(World::Current().time().frameCount); }
};

class UiQueriesTest : public CanvasFixture {
protected:
    void SetUp() override {
        CanvasFixture::SetUp();
        canvas = MakeCanvas();
        // Anchored and pivoted at the bottom centre, 300 up and 120 high, so its centre is at y =
        // 300 + 120 / 2 = 360.
        button = MakeImage("PlayButton", canvas, {{0.5f, 0}, {0.5f, 0}, {0.5f, 0}, {0, 300}, {400, 120}});
    }
    GameObject *canvas = nullptr, *button = nullptr;
};

TEST_F(UiQueriesTest, TheScreenCentreOfAnActiveCanvasObject) {
    auto centre = UiQueries::ScreenCenterOf("PlayButton");
    ASSERT_TRUE(centre.has_value());
    EXPECT_NEAR(centre->x, 540, 1e-3f);
    EXPECT_NEAR(centre->y, 360, 1e-3f);

    button->SetActive(false);
    EXPECT_FALSE(UiQueries::ScreenCenterOf("PlayButton").has_value());
    EXPECT_FALSE(UiQueries::ScreenCenterOf("Nobody").has_value());
    GameObject::Create("Plain");
    EXPECT_FALSE(UiQueries::ScreenCenterOf("Plain").has_value()) << "only canvas objects count";
}

TEST_F(UiQueriesTest, TheTopmostCanvasIsSearchedFirst) {
    GameObject* upper = MakeCanvas("Upper", 5);
    // A bare rect without an image, so the name search does not depend on a graphic.
    GameObject* other = MakeRect("PlayButton", upper, Centered({10, 10}, {0, 500}));
    EXPECT_EQ(UiQueries::FindActive("PlayButton"), other);
    other->SetActive(false);
    EXPECT_EQ(UiQueries::FindActive("PlayButton"), button);
}

TEST_F(UiQueriesTest, ATapPressesTheNamedObjectAndReleasesItOnTheNextFrame) {
    UiQueries::InstallTapResolver(*world);
    auto* counter = button->AddComponent<TapCounter>();
    InputEvent tap;
    tap.type = InputEvent::Type::Tap;
    tap.target = "PlayButton";
    world->PushEvent(tap);
    // One frame for the press and one for the release, which the frame counts below confirm.
    Frames(2);
    ASSERT_EQ(counter->downs.size(), 1u);
    ASSERT_EQ(counter->ups.size(), 1u);
    EXPECT_EQ(counter->ups[0], counter->downs[0] + 1);

    button->SetActive(false);
    // The button is hidden now, so the same tap ends in a log message.
    world->PushEvent(tap);
    Frames(2);
    EXPECT_TRUE(Logged("[Input] No active canvas object named \"PlayButton\" to tap"));
}

} // namespace
