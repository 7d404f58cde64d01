/*
 * Checks that a camera's field of view follows the shape of the screen. Screens narrower than 9:16
 * scale defaultFOV by 0.5625 times height over width, and the others keep it unchanged. The tests
 * set the screen size, run a frame so that the adjuster can act, then read the camera.
 */
#include "framework/components/CameraFOVAdjuster.h"

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "support/WorldFixture.h"

namespace {

using engine::Camera;
using engine::GameObject;
using Frameworks::Components::Cameras::CameraFOVAdjuster;

class CameraFOVAdjusterTest : public WorldFixture {};

TEST_F(CameraFOVAdjusterTest, NarrowScreensKeepTheHorizontalViewOfNineBySixteen) {
    GameObject* g = GameObject::Create("Main Camera");
    auto* camera = g->AddComponent<Camera>();
    auto* adjuster = g->AddComponent<CameraFOVAdjuster>();
    struct Case {
        int w, h;
        float fov;
    };
    const Case cases[] = {
        {1080, 1920, 60.0f}, {1080, 2340, 60.0f * 0.5625f * 2340.0f / 1080.0f}, // about 73.1
        {1440, 1920, 60.0f}, // wider than 9:16
        {1920, 1080, 60.0f}, {1000, 4000, 60.0f * 0.5625f * 4.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.w << " x " << c.h);
        world->SetScreenSize(c.w, c.h);
        Frames(1);
        EXPECT_NEAR(camera->fieldOfView, c.fov, 1e-3f);
    }
    // The loop left the camera at 135 degrees. Getting 60 * 0.5625 * 2340 / 1080 = 73.125 now
    // shows that the value is worked out from defaultFOV and not from the camera's current one.
    world->SetScreenSize(1080, 2340);
    Frames(1);
    EXPECT_NEAR(camera->fieldOfView, 73.125f, 1e-3f);

    adjuster->defaultFOV = 40;
    world->SetScreenSize(1080, 1920);
    Frames(1);
    EXPECT_FLOAT_EQ(camera->fieldOfView, 40.0f);
}

TEST_F(CameraFOVAdjusterTest, WithoutACameraOrAScreenNothingChangesOrFails) {
    GameObject* g = GameObject::Create("Lonely");
    auto* adjuster = g->AddComponent<CameraFOVAdjuster>();
    Frames(2);
    EXPECT_TRUE(errors.empty());

    auto* camera = g->AddComponent<Camera>();
    // 50 differs from the default 60, so a write during the 0 by 0 frame would show. The later
    // 73.125 is again based on 60, not on this 50.
    camera->fieldOfView = 50;
    adjuster->SetEnabled(false);
    adjuster->SetEnabled(true); // enabling takes the camera added since
    world->SetScreenSize(0, 0);
    Frames(1);
    EXPECT_FLOAT_EQ(camera->fieldOfView, 50.0f);
    world->SetScreenSize(1080, 2340);
    Frames(1);
    EXPECT_NEAR(camera->fieldOfView, 73.125f, 1e-3f);
    EXPECT_TRUE(errors.empty());
}

} // namespace
