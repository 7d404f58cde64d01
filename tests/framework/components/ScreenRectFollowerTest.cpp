/*
 * Tests a component that holds an object over the middle of a canvas rect, in front of a camera.
 * The fixture wires camera, rect and follower together; the tests then resize the screen or take
 * away one input, step the world and read the marker's transform. Positions are projected back
 * through the same camera, so they are compared with the rect in screen pixels.
 */
#include "framework/components/ScreenRectFollower.h"

#include "engine/render/Camera.h"
#include "support/CanvasFixture.h"

namespace {

using engine::GameObject;
using engine::Vector3;
using Frameworks::Components::Utils::ScreenRectFollower;

// A camera looking down and across the scene, a strip in the canvas's
// lower-left corner, and a follower that holds an object over the strip.
class ScreenRectFollowerTest : public CanvasFixture {
protected:
    void SetUp() override {
        CanvasFixture::SetUp();
        GameObject* cam = GameObject::Create("Camera");
        cam->transform().SetPosition({0, 9, -9});
        cam->transform().LookAt({0, 1.5f, 11});
        camera = cam->AddComponent<engine::Camera>();
        GameObject* canvas = MakeCanvas();
        strip = &RT(MakeRect("Strip", canvas, {{0, 0}, {0, 0}, {0, 0}, {40, 60}, {440, 170}}));
        marker = GameObject::Create("Marker");
        follower = marker->AddComponent<ScreenRectFollower>();
        follower->target = strip;
        follower->camera = camera;
    }

    engine::Camera* camera = nullptr;
    engine::RectTransform* strip = nullptr;
    GameObject* marker = nullptr;
    ScreenRectFollower* follower = nullptr;
};

TEST_F(ScreenRectFollowerTest, StandsOverTheRectsCentreAtItsDistanceOneUnitAsTallAsTheRect) {
    // Two tall screens and a wide one run in the same world, so the follower must also adjust
    // after it has been placed for another size.
    for (auto [w, h] : {std::pair{1080, 1920}, std::pair{540, 1170}, std::pair{1920, 1080}}) {
        SCOPED_TRACE(std::to_string(w) + " x " + std::to_string(h));
        world->SetScreenSize(w, h);
        world->Step();
        const engine::Rect r = strip->screenRect();
        // The projected z is the depth in front of the camera, which is why it can be compared
        // with the follower's distance.
        const Vector3 at = camera->WorldToScreenPoint(marker->transform().position());
        EXPECT_NEAR(at.x, r.Center().x, 0.5f);
        EXPECT_NEAR(at.y, r.Center().y, 0.5f);
        EXPECT_NEAR(at.z, follower->distance, 1e-3f);
        // One local unit up from the centre is the rect's top edge.
        const Vector3 top = camera->WorldToScreenPoint(marker->transform().TransformPoint({0, 0.5f, 0}));
        EXPECT_NEAR(top.y, r.y + r.height, 0.5f);
        EXPECT_NEAR(Vector3::Dot(marker->transform().forward(), camera->transform().forward()), 1, 1e-4f)
            << "faces as the camera";
    }
}

TEST_F(ScreenRectFollowerTest, StaysPutWhileItsRectOrCameraIsGone) {
    marker->transform().SetPosition({5, 5, 5});
    follower->camera = nullptr;
    world->Step();
    EXPECT_EQ(marker->transform().position(), Vector3(5, 5, 5));
    // The camera comes back before the rect is destroyed, so the missing rect is the one reason
    // left for the marker to stay at (5, 5, 5).
    follower->camera = camera;
    engine::DestroyImmediate(&strip->gameObject());
    world->Step();
    EXPECT_EQ(marker->transform().position(), Vector3(5, 5, 5));
}

} // namespace
