/*
 * Checks that a guide object records its pose and field of view, hides itself, and can later take
 * another camera to that pose. MakeGuide prepares everything while the object is inactive and then
 * activates it, which sets off the recording. The tests read the stored values, or let time run
 * and compare the moved camera with them.
 */
#include "framework/components/CameraPositionGuide.h"

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "support/WorldFixture.h"

namespace {

using engine::Camera;
using engine::GameObject;
using engine::Vector3;
using Frameworks::Components::Cameras::CameraPositionGuide;

// Components are compared as plain numbers, so 0 and 360 degrees would count as different angles.
void ExpectNear(Vector3 actual, Vector3 expected, float tolerance = 1e-3f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

class CameraPositionGuideTest : public WorldFixture {
protected:
    CameraPositionGuide* MakeGuide(bool withCamera) {
        GameObject* g = GameObject::Create("CloseUp");
        // Inactive until it is complete: on an active object the guide could record before
        // guideCamera and its field of view of 35 are set.
        g->SetActive(false);
        g->transform().SetPosition({4, 6, -2});
        g->transform().SetEulerAngles({30, 45, 0});
        auto* guide = g->AddComponent<CameraPositionGuide>();
        if (withCamera) {
            guideCamera = g->AddComponent<Camera>();
            guideCamera->fieldOfView = 35;
            guide->guideCamera = guideCamera;
        }
        g->SetActive(true);
        return guide;
    }
    Camera* guideCamera = nullptr;
};

TEST_F(CameraPositionGuideTest, CreationRecordsThePoseAndHidesTheGuide) {
    CameraPositionGuide* guide = MakeGuide(true);
    ExpectNear(guide->position, {4, 6, -2});
    ExpectNear(guide->rotation, {30, 45, 0});
    EXPECT_FLOAT_EQ(guide->fov, 35.0f);
    EXPECT_FALSE(guideCamera->enabled());
    EXPECT_FALSE(guide->gameObject().activeSelf());
}

TEST_F(CameraPositionGuideTest, MoveCameraTakesACameraToThePoseOverTheDuration) {
    CameraPositionGuide* guide = MakeGuide(true);
    auto* main = GameObject::Create("Main")->AddComponent<Camera>();
    main->transform().SetPosition({0, 10, -8});
    main->transform().SetEulerAngles({40, 0, 0});
    // The guide has already deactivated its own object, so the move has to go on without it being
    // active.
    guide->MoveCamera(*main, 1);
    EXPECT_FLOAT_EQ(main->fieldOfView, 35.0f) << "the field of view is set at once";
    Seconds(0.5);
    const Vector3 halfway = main->transform().position();
    // Only a place between the start at 0 and the end at 4 is required, which leaves the easing of
    // the move open.
    EXPECT_GT(halfway.x, 0.1f);
    EXPECT_LT(halfway.x, 3.9f);
    // Together with the first half second this makes 1.1 seconds, just past the duration of 1, so
    // the move has ended.
    Seconds(0.6);
    ExpectNear(main->transform().position(), {4, 6, -2});
    ExpectNear(main->transform().eulerAngles(), {30, 45, 0}, 1e-2f);
}

TEST_F(CameraPositionGuideTest, WithoutAGuideCameraThePoseIsStillRecorded) {
    CameraPositionGuide* guide = MakeGuide(false);
    ExpectNear(guide->position, {4, 6, -2});
    // With no camera to read from, fov stays at 60.
    EXPECT_FLOAT_EQ(guide->fov, 60.0f);
    EXPECT_FALSE(guide->gameObject().activeSelf());
    EXPECT_TRUE(errors.empty());
}

} // namespace
