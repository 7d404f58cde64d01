// The camera shake made visible: the camera strays by up to the shake's
// intensity, along the axes the shake type allows, and comes back exactly.
#include "app/CameraShaker.h"
#include <algorithm>
#include <cmath>
#include "engine/core/GameObject.h"
#include "framework/components/GameCamera.h"
#include "support/WorldFixture.h"

using namespace engine;
using Frameworks::Components::Cameras::GameCamera;

namespace {

// A camera tilted by 30 degrees under a rig that is off the origin, so mixing up local and world
// positions or axes would show. The rest position is the local one before any shake.
class CameraShakerTest : public WorldFixture {
protected:
    void SetUp() override {
        WorldFixture::SetUp();
        rig = GameObject::Create("Rig");
        rig->transform().SetPosition({3, 0, -2});
        GameObject* g = GameObject::Create("Camera", rig);
        g->transform().SetLocalPosition({0, 9, -9});
        g->transform().SetLocalEulerAngles({30, 0, 0});
        camera = g->AddComponent<GameCamera>();
        g->AddComponent<CameraShaker>()->gameCamera = camera;
        rest = g->transform().localPosition();
    }
    // The largest offsets seen along the camera's own right and up over the frames.
    Vector2 Stray(int frames) {
        Vector2 most;
        for (int i = 0; i < frames; ++i) {
            Frames(1);
            // The inverse rotation turns the offset from the rig's axes to the camera's own. With
            // the tilt, a move along the camera's up has both y and z parts in the rig's axes, but
            // only y here.
            const Vector3 d =
                Quaternion::Inverse(camera->transform().localRotation()) * (camera->transform().localPosition() - rest);
            EXPECT_NEAR(d.z, 0.0f, 1e-5f) << "never along the view";
            most.x = std::max(most.x, std::abs(d.x));
            most.y = std::max(most.y, std::abs(d.y));
        }
        return most;
    }

    GameObject* rig = nullptr;
    GameCamera* camera = nullptr;
    Vector3 rest;
};

} // namespace

TEST_F(CameraShakerTest, StraysAlongTheAxesOfItsTypeAndComesBackExactly) {
    const struct {
        GameCamera::ShakeType type;
        bool across, up;
    } cases[] = {{GameCamera::ShakeType::Both, true, true},
                 {GameCamera::ShakeType::xOnly, true, false},
                 {GameCamera::ShakeType::yOnly, false, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.type));
        camera->shakeType = c.type;
        camera->Shake(c.type, 0.4f, 0.5f);
        const Vector2 most = Stray(30);
        // Each comparison checks both ways: an allowed axis must pass 0.2, half the intensity, at
        // least once in the 30 frames, and a barred axis must never pass it.
        EXPECT_EQ(most.x > 0.2f, c.across);
        EXPECT_EQ(most.y > 0.2f, c.up);
        EXPECT_LE(std::max(most.x, most.y), 0.4f + 1e-5f);
        Frames(1);
        // The next case measures from the same rest, so an offset left over here would spoil it
        // too.
        EXPECT_EQ(camera->transform().localPosition(), rest);
    }
}

TEST_F(CameraShakerTest, TheMagnitudeScalesTheShakeAndOtherMovesKeepTheirSay) {
    camera->shakeMagnitude = 0.5f;
    camera->Shake(GameCamera::ShakeType::Both, 0.4f, 1.0f);
    // The limit is 0.5 * 0.4 = 0.2, and the lower bound of 0.1 shows that the camera still shakes.
    const Vector2 most = Stray(20);
    EXPECT_LE(std::max(most.x, most.y), 0.2f + 1e-5f);
    EXPECT_GT(std::max(most.x, most.y), 0.1f);
    // Something else moves the camera meanwhile: the move stays once the shake is over.
    camera->transform().SetLocalPosition(camera->transform().localPosition() + Vector3{0, 0, 2});
    // A further full second outlasts the 1 s shake. Putting back a stored rest position would lose
    // the 2 units moved meanwhile and fail below.
    Seconds(1.0);
    EXPECT_NEAR((camera->transform().localPosition() - (rest + Vector3{0, 0, 2})).Magnitude(), 0.0f, 1e-5f);
}

TEST_F(CameraShakerTest, AStillCameraNeverMovesAndOneWhoseShakeGoesReturnsToRest) {
    Frames(10);
    // The transform is taken now because the camera component is destroyed below, while its object
    // stays.
    Transform& t = camera->transform();
    EXPECT_EQ(t.localPosition(), rest);
    camera->Shake(GameCamera::ShakeType::Both, 0.4f, 1.0f);
    Frames(5);
    EXPECT_NE(t.localPosition(), rest);
    // The shake has most of its 1 s left, so the return to rest must come from the loss of the
    // camera and not from the shake's end.
    world->Destroy(camera);
    Frames(2);
    EXPECT_EQ(t.localPosition(), rest);
}
