/*
 * Checks a component that sets a camera's orthographic size from the screen's shape. For a height
 * to width ratio above 1.8 the size is the ratio times 5.4, and otherwise it is 9.6. The tests
 * change the screen or add the camera late, run a frame and read the size.
 */
#include "framework/components/OrthoCameraFitter.h"

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "support/WorldFixture.h"

namespace {

using engine::Camera;
using engine::GameObject;
using Frameworks::Components::Cameras::OrthoCameraFitter;

class OrthoCameraFitterTest : public WorldFixture {};

TEST_F(OrthoCameraFitterTest, TallScreensWidenTheOrthographicSize) {
    GameObject* g = GameObject::Create("UI Camera");
    auto* camera = g->AddComponent<Camera>();
    camera->orthographic = true;
    g->AddComponent<OrthoCameraFitter>();
    struct Case {
        int w, h;
        float size;
    };
    // 1080 x 2340 has a ratio of about 2.167, which gives 11.7. 1080 x 1920 has about 1.778 and
    // stays at 9.6, as does a landscape screen.
    const Case cases[] = {
        {1080, 1920, 9.6f},          {1080, 2340, 11.7f}, {1000, 1800, 9.6f}, // exactly 1.8
        {1000, 1801, 1.801f * 5.4f}, // just above it
        {1920, 1080, 9.6f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.w << " x " << c.h);
        world->SetScreenSize(c.w, c.h);
        Frames(1);
        EXPECT_NEAR(camera->orthographicSize, c.size, 1e-4f);
    }
}

TEST_F(OrthoCameraFitterTest, LooksTheCameraUpUntilItIsThere) {
    GameObject* g = GameObject::Create("Later");
    auto* fitter = g->AddComponent<OrthoCameraFitter>();
    Frames(2);
    EXPECT_FALSE(fitter->cameraComponent);
    auto* camera = g->AddComponent<Camera>();
    Frames(1);
    EXPECT_EQ(fitter->cameraComponent.Get(), camera);
    // No screen size is set here, so the expected 11.7 rests on the fixture's initial screen
    // having a ratio of about 2.167.
    EXPECT_NEAR(camera->orthographicSize, 11.7f, 1e-4f);
    EXPECT_TRUE(errors.empty());
}

} // namespace
