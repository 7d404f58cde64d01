/*
 * Checks how a camera maps between world, viewport and screen space, and how the set of cameras is
 * ordered and searched. In screen and viewport points z is the distance in front of the camera,
 * which is what lets a point be carried back into the world. The expected numbers assume the
 * fixture's screen of 1080 x 2340 with its origin at the bottom left. Cameras read their settings
 * and the screen size when asked, so tests change a field and query again without any update call.
 */
#include "engine/render/Camera.h"

#include <cmath>
#include <vector>

#include "engine/core/GameObject.h"
#include "support/WorldFixture.h"

namespace {

using engine::Camera;
using engine::GameObject;
using engine::Quaternion;
using engine::Rect;
using engine::Ref;
using engine::Vector3;

// Tangent of half the 60 degree vertical field of view a new camera has. Times the depth it gives
// half the view's height, 5.77 at depth 10.
constexpr float TAN30 = 0.57735027f;

void ExpectNear(Vector3 actual, Vector3 expected, float tolerance) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

class CameraTest : public WorldFixture {
protected:
    // The camera belongs to the object made for it, so it is removed by destroying that object.
    Camera* MakeCamera(Vector3 position = {}, Vector3 euler = {}, bool ortho = false, const char* name = "Camera") {
        GameObject* g = GameObject::Create(name);
        g->transform().SetPosition(position);
        g->transform().SetEulerAngles(euler);
        auto* c = g->AddComponent<Camera>();
        c->orthographic = ortho;
        return c;
    }
};

struct Pose {
    const char* name;
    Vector3 position;
    Vector3 euler;
    bool orthographic;
};

const Pose POSES[] = {
    {"perspective at origin", {0, 0, 0}, {0, 0, 0}, false},
    {"perspective moved and turned", {3, 8, -12}, {25, -40, 10}, false},
    {"orthographic at origin", {0, 0, 0}, {0, 0, 0}, true},
    {"orthographic moved and turned", {-5, 2, 4}, {60, 120, 0}, true},
};

TEST_F(CameraTest, WorldToScreenToWorldRoundTrips) {
    for (const Pose& pose : POSES) {
        SCOPED_TRACE(pose.name);
        Camera* cam = MakeCamera(pose.position, pose.euler, pose.orthographic);
        // The world points are worked out from the pose itself, independently of the camera's own
        // projection code.
        const Quaternion q = Quaternion::Euler(pose.euler);
        // Depths run from 1 to 900. The point at x = -4 is outside the orthographic view, whose
        // half-width is 5 * 1080 / 2340 = 2.31: it must still project, to a viewport x of about
        // -0.37, and not be clamped to the edge.
        const Vector3 locals[] = {{0, 0, 1}, {1.5f, -2, 10}, {-4, 3, 40}, {0.25f, 0.5f, 900}};
        for (Vector3 local : locals) {
            const Vector3 world = pose.position + q * local;
            const Vector3 screen = cam->WorldToScreenPoint(world);
            // z is the distance in front of the camera's plane.
            EXPECT_NEAR(screen.z, local.z, 1e-3f * local.z);
            // The tolerance grows with depth, since the same relative rounding error is a larger
            // distance further out.
            ExpectNear(cam->ScreenToWorldPoint(screen), world, 2e-3f * local.z + 1e-3f);
            const Vector3 viewport = cam->WorldToViewportPoint(world);
            ExpectNear(cam->ViewportToScreenPoint(viewport), screen, 1e-2f);
            ExpectNear(cam->ScreenToViewportPoint(screen), viewport, 1e-5f);
            ExpectNear(cam->ViewportToWorldPoint(viewport), world, 2e-3f * local.z + 1e-3f);
        }
        engine::DestroyImmediate(&cam->gameObject());
    }
}

TEST_F(CameraTest, PointStraightAheadLandsAtTheScreenCentre) {
    for (const Pose& pose : POSES) {
        SCOPED_TRACE(pose.name);
        Camera* cam = MakeCamera(pose.position, pose.euler, pose.orthographic);
        const Vector3 ahead = pose.position + cam->transform().forward() * 7;
        // Half of 1080 x 2340; turning or moving the camera must not shift the centre.
        ExpectNear(cam->WorldToScreenPoint(ahead), {540, 1170, 7}, 1e-2f);
        ExpectNear(cam->WorldToViewportPoint(ahead), {0.5f, 0.5f, 7}, 1e-5f);
        engine::DestroyImmediate(&cam->gameObject());
    }
}

TEST_F(CameraTest, PointBehindTheCameraHasNegativeDepth) {
    Camera* cam = MakeCamera({0, 0, 5});
    // The camera looks along +z from z = 5, so a point at z = 2 has depth 2 - 5 = -3.
    EXPECT_NEAR(cam->WorldToScreenPoint({0, 1, 2}).z, -3, 1e-5f);
}

TEST_F(CameraTest, FrustumEdgesFollowFieldOfViewAndOrthographicSize) {
    // Screen 1080 x 2340: the top edge at depth 10 is 10 tan 30 up, the right
    // edge that times the aspect, and +x is to the right on screen.
    const float aspect = 1080.0f / 2340.0f;
    Camera* persp = MakeCamera();
    EXPECT_FLOAT_EQ(persp->aspect(), aspect);
    ExpectNear(persp->WorldToScreenPoint({10 * TAN30 * aspect, 10 * TAN30, 10}), {1080, 2340, 10}, 0.05f);
    ExpectNear(persp->WorldToScreenPoint({-10 * TAN30 * aspect, -10 * TAN30, 10}), {0, 0, 10}, 0.05f);
    persp->fieldOfView = 90;
    // Half of 90 degrees is 45, whose tangent is 1, so at depth 10 the top edge is 10 up.
    ExpectNear(persp->WorldToScreenPoint({0, 10, 10}), {540, 2340, 10}, 0.05f);

    Camera* ortho = MakeCamera({0, 0, 0}, {}, true);
    EXPECT_EQ(ortho->orthographicSize, 5);
    // The orthographic size is half the view's height, so 5 up is the top edge at any depth, here
    // 50.
    ExpectNear(ortho->WorldToScreenPoint({5 * aspect, 5, 50}), {1080, 2340, 50}, 0.05f);
    ortho->orthographicSize = 2.5f;
    ExpectNear(ortho->WorldToScreenPoint({0, -2.5f, 3}), {540, 0, 3}, 0.05f);
}

TEST_F(CameraTest, TurnedCameraKeepsTheLeftHandedScreenAxes) {
    // Yaw 90 looks along +x; its right is -z.
    Camera* cam = MakeCamera({0, 0, 0}, {0, 90, 0});
    // One unit to the right at depth 10, where the half-width is 2.66, lands at about 540 + 540 /
    // 2.66 = 743.
    const Vector3 screen = cam->WorldToScreenPoint({10, 0, -1});
    EXPECT_GT(screen.x, 540);
    EXPECT_NEAR(screen.y, 1170, 1e-2f);
    EXPECT_NEAR(screen.z, 10, 1e-4f);
}

TEST_F(CameraTest, ViewportRectPlacesTheViewOnPartOfTheScreen) {
    Camera* cam = MakeCamera();
    cam->rect = Rect(0.5f, 0, 0.5f, 0.5f);
    EXPECT_EQ(cam->pixelRect(), Rect(540, 0, 540, 1170));
    EXPECT_FLOAT_EQ(cam->aspect(), 540.0f / 1170.0f);
    // The centre of the view, not of the screen: 540 + 540 / 2 = 810 and 1170 / 2 = 585.
    ExpectNear(cam->WorldToScreenPoint({0, 0, 4}), {810, 585, 4}, 1e-2f);
    ExpectNear(cam->ScreenToViewportPoint({540, 0, 2}), {0, 0, 2}, 1e-6f);
    ExpectNear(cam->ScreenToViewportPoint({1080, 1170, 2}), {1, 1, 2}, 1e-6f);
    ExpectNear(cam->ViewportToScreenPoint({0.5f, 0.5f, 1}), {810, 585, 1}, 1e-3f);

    // A rectangle reaching past the screen is clipped to it.
    cam->rect = Rect(-0.5f, 0.75f, 1, 1);
    // Across, -0.5 to 0.5 is cut to 0 to 0.5, or 540 pixels; upwards, 0.75 to 1.75 is cut to 0.75
    // to 1, or 1755 to 2340.
    EXPECT_EQ(cam->pixelRect(), Rect(0, 1755, 540, 585));
    cam->rect = Rect(2, 0, 1, 1);
    // Wholly off the screen nothing is left of the width. The aspect falls back to 1 and the
    // viewport x to 0 in place of a division by zero, while y still uses the full height.
    EXPECT_EQ(cam->pixelRect().width, 0);
    EXPECT_EQ(cam->aspect(), 1);
    ExpectNear(cam->ScreenToViewportPoint({100, 100, 0}), {0, 100.0f / 2340.0f, 0}, 1e-6f);
}

TEST_F(CameraTest, AspectFollowsTheScreenSize) {
    Camera* cam = MakeCamera();
    // The camera already exists when the size changes, so the aspect must not be fixed at
    // creation.
    world->SetScreenSize(1920, 1080);
    EXPECT_FLOAT_EQ(cam->aspect(), 1920.0f / 1080.0f);
    ExpectNear(cam->WorldToScreenPoint({10 * TAN30 * 1920.0f / 1080.0f, 10 * TAN30, 10}), {1920, 1080, 10}, 0.05f);
    ExpectNear(cam->ScreenToWorldPoint({960, 540, 3}), {0, 0, 3}, 1e-4f);
    world->SetScreenSize(0, 0);
    // An empty screen has no ratio, so the aspect falls back to 1.
    EXPECT_EQ(cam->aspect(), 1);
}

TEST_F(CameraTest, ScreenPointToRayStartsAtTheNearPlane) {
    Camera* persp = MakeCamera({1, 2, 3}, {0, 30, 0});
    const engine::Ray centre = persp->ScreenPointToRay(engine::Vector2{540, 1170});
    // The near plane is 0.3 in front of a new camera, so the ray starts there and not at the
    // camera's position.
    ExpectNear(centre.origin, Vector3{1, 2, 3} + persp->transform().forward() * 0.3f, 1e-4f);
    ExpectNear(centre.direction, persp->transform().forward(), 1e-5f);
    // Off-centre rays pass through the point the screen pixel shows at any depth.
    const engine::Ray corner = persp->ScreenPointToRay(Vector3{100, 2000, 0});
    const Vector3 far = persp->ScreenToWorldPoint({100, 2000, 50});
    const Vector3 toFar = far - corner.origin;
    ExpectNear(toFar.Normalized(), corner.direction, 1e-4f);
    EXPECT_NEAR(corner.direction.Magnitude(), 1, 1e-5f);

    Camera* ortho = MakeCamera({0, 0, -10}, {}, true);
    const engine::Ray side = ortho->ScreenPointToRay(Vector3{1080, 2340, 0});
    ExpectNear(side.direction, {0, 0, 1}, 1e-5f);
    // Orthographic rays are parallel, so the pixel moves the origin and not the direction: 2.31
    // right, 5 up, and 0.3 in front of the camera's -10.
    ExpectNear(side.origin, {5 * 1080.0f / 2340.0f, 5, -9.7f}, 1e-4f);
}

TEST_F(CameraTest, DegenerateSettingsStayFinite) {
    Camera* cam = MakeCamera();
    // A zero angle and two equal clip planes would each put a zero into the projection's divisors.
    cam->fieldOfView = 0;
    cam->nearClipPlane = 0;
    cam->farClipPlane = 0;
    const Vector3 p = cam->WorldToScreenPoint({1, 1, 1});
    EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z));
    // At depth 0 the perspective divide has nothing to divide by; x and y must still be finite.
    const Vector3 inPlane = cam->WorldToScreenPoint({1, 1, 0});
    EXPECT_TRUE(std::isfinite(inPlane.x) && std::isfinite(inPlane.y));
    cam->orthographic = true;
    cam->orthographicSize = 0;
    const Vector3 q = cam->ScreenToWorldPoint({10, 10, 1});
    EXPECT_TRUE(std::isfinite(q.x) && std::isfinite(q.y) && std::isfinite(q.z));
}

TEST_F(CameraTest, MainPrefersTheTaggedActiveCamera) {
    EXPECT_EQ(Camera::main(), nullptr);
    Camera* first = MakeCamera({}, {}, false, "First");
    Camera* tagged = MakeCamera({}, {}, false, "Tagged");
    // With no tagged camera, the first one serves as the main camera.
    EXPECT_EQ(Camera::main(), first);
    tagged->gameObject().tag = Camera::MAIN_CAMERA_TAG;
    EXPECT_EQ(Camera::main(), tagged);

    // The choice is made again on each read: a tagged camera that is disabled or inactive gives
    // way to the other, and gets its place back on return.
    tagged->SetEnabled(false);
    EXPECT_EQ(Camera::main(), first);
    tagged->SetEnabled(true);
    EXPECT_EQ(Camera::main(), tagged);
    tagged->gameObject().SetActive(false);
    EXPECT_EQ(Camera::main(), first);
    tagged->gameObject().SetActive(true);
    EXPECT_EQ(Camera::main(), tagged);

    engine::DestroyImmediate(&tagged->gameObject());
    EXPECT_EQ(Camera::main(), first);
    engine::DestroyImmediate(&first->gameObject());
    EXPECT_EQ(Camera::main(), nullptr);
}

TEST_F(CameraTest, AllCamerasAreSortedByDepthThenCreation) {
    Camera* a = MakeCamera({}, {}, false, "A");
    Camera* b = MakeCamera({}, {}, false, "B");
    Camera* c = MakeCamera({}, {}, false, "C");
    Camera* off = MakeCamera({}, {}, false, "Off");
    off->SetEnabled(false);
    a->depth = 2;
    b->depth = -1;
    c->depth = 2;
    // A template's camera is not in the scene. Like the disabled one it is not counted, or its
    // depth of -5 would put it first.
    GameObject* tmpl = GameObject::CreateTemplate("Template");
    tmpl->AddComponent<Camera>()->depth = -5;

    std::vector<Ref<Camera>> list;
    ASSERT_EQ(Camera::GetAllCameras(list), 3u);
    EXPECT_EQ(list[0].Get(), b);
    // Both have depth 2, so the one created earlier comes first.
    EXPECT_EQ(list[1].Get(), a);
    EXPECT_EQ(list[2].Get(), c);
    EXPECT_EQ(Camera::allCamerasCount(), 3u);

    // Depth changes take effect on the next read; a copy is a camera of its own.
    c->depth = 0;
    // The copy starts with the depth of -1 it was copied with, so it needs its own depth to sort
    // last.
    Camera* copy = engine::Instantiate(*b);
    copy->depth = 10;
    ASSERT_EQ(Camera::GetAllCameras(list), 4u);
    EXPECT_EQ(list[0].Get(), b);
    EXPECT_EQ(list[1].Get(), c);
    EXPECT_EQ(list[2].Get(), a);
    EXPECT_EQ(list[3].Get(), copy);

    world->Destroy(&a->gameObject());
    // A frame runs before the count is read, so that the destruction has been carried out.
    Frames(1);
    EXPECT_EQ(Camera::GetAllCameras(list), 3u);
    for (const auto& r : list) EXPECT_TRUE(r.IsAlive());
}

} // namespace
