/*
 * Checks the camera component's shared instance, its recorded starting pose, its lookup of the
 * Camera and its shake intensity. MakeGameCamera sets the pose and adds the Camera before the
 * component, because creation records both. The shake tests read an intensity that falls with
 * time, and they show that a new shake replaces the old one on the same camera while a copy's
 * shake runs separately.
 */
#include "framework/components/GameCamera.h"

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "framework/components/CameraRig.h"
#include "support/WorldFixture.h"

namespace {

using engine::Camera;
using engine::GameObject;
using engine::Vector3;
using Frameworks::Components::Cameras::CameraRig;
using Frameworks::Components::Cameras::GameCamera;

class GameCameraTest : public WorldFixture {
protected:
    GameCamera* MakeGameCamera(const char* name = "Main Camera") {
        GameObject* g = GameObject::Create(name);
        g->transform().SetPosition({0, 12, -9});
        g->transform().SetEulerAngles({50, 0, 0});
        g->AddComponent<Camera>();
        return g->AddComponent<GameCamera>();
    }
};

TEST_F(GameCameraTest, CreationMakesItTheInstanceAndRecordsThePose) {
    GameCamera* first = MakeGameCamera("First");
    EXPECT_EQ(GameCamera::Instance.Get(), first);
    EXPECT_EQ(first->cameraComponent.Get(), first->GetComponent<Camera>());
    EXPECT_NEAR(first->initialPosition.y, 12.0f, 1e-4f);
    EXPECT_NEAR(first->initialRotation.x, 50.0f, 1e-3f);
    EXPECT_EQ(first->shakeMagnitude, 1.0f);
    EXPECT_EQ(first->shakeType, GameCamera::ShakeType::Both);

    GameCamera* second = MakeGameCamera("Second");
    EXPECT_EQ(GameCamera::Instance.Get(), second) << "the last one created";
    engine::DestroyImmediate(&second->gameObject());
    // The instance becomes empty when its holder is destroyed. It does not fall back to the first
    // camera, although that one still exists.
    EXPECT_FALSE(GameCamera::Instance);
}

TEST_F(GameCameraTest, CameraComponentIsLookedUpWhileMissing) {
    GameObject* g = GameObject::Create("Bare");
    auto* gc = g->AddComponent<GameCamera>();
    // A failed lookup must not be remembered, since the same call has to find the Camera added
    // next.
    EXPECT_EQ(gc->CameraComponent(), nullptr);
    auto* cam = g->AddComponent<Camera>();
    EXPECT_EQ(gc->CameraComponent(), cam);
}

TEST_F(GameCameraTest, ShakeDecaysLinearlyToZeroAndMovesNothing) {
    GameCamera* gc = MakeGameCamera();
    gc->Shake(GameCamera::ShakeType::xOnly, 2, 1);
    EXPECT_FLOAT_EQ(gc->ShakeIntensity(), 2.0f);
    Seconds(0.5);
    // A linear fall from 2 over one second leaves 1 at the halfway point.
    EXPECT_NEAR(gc->ShakeIntensity(), 1.0f, 0.05f);
    Seconds(0.6);
    // By now 1.1 s have passed, and the intensity has to rest at exactly zero and not go below it.
    EXPECT_EQ(gc->ShakeIntensity(), 0.0f);
    EXPECT_EQ(gc->shakeType, GameCamera::ShakeType::Both) << "the argument is not stored";
    EXPECT_NEAR(gc->transform().position().y, 12.0f, 1e-4f);
}

TEST_F(GameCameraTest, ANewShakeReplacesTheOldDecay) {
    GameCamera* gc = MakeGameCamera();
    // This decay would reach zero after 0.2 s, before the check below, if it were still running.
    gc->Shake(GameCamera::ShakeType::Both, 1, 0.2f);
    Frames(3);
    gc->Shake(GameCamera::ShakeType::Both, 3, 2);
    Seconds(0.3);
    // The new decay gives 3 * (1 - 0.3 / 2) = 2.55 after 0.3 s.
    EXPECT_GT(gc->ShakeIntensity(), 2.4f) << "the first, shorter decay no longer writes";
}

TEST_F(GameCameraTest, ACopysShakeLeavesTheOriginalsDecayAlone) {
    GameCamera* gc = MakeGameCamera();
    gc->Shake(GameCamera::ShakeType::Both, 2, 1);
    // The copy is made while the original's shake is running, so it must not take over or stop
    // that decay.
    GameCamera* copy = world->Instantiate(gc->gameObject())->GetComponent<GameCamera>();
    copy->Shake(GameCamera::ShakeType::Both, 1, 1);
    Seconds(0.5);
    // Halfway through, the original is at half of 2 and the copy at half of 1, so a decay shared
    // between them would fail one of the checks.
    EXPECT_NEAR(gc->ShakeIntensity(), 1.0f, 0.05f);
    EXPECT_NEAR(copy->ShakeIntensity(), 0.5f, 0.05f);
}

TEST_F(GameCameraTest, HoldsTheRigSetInTheScene) {
    GameCamera* gc = MakeGameCamera();
    auto* rig = GameObject::Create("Rig")->AddComponent<CameraRig>();
    gc->cameraRig = rig;
    gc->cameraRig->ResetPosition();
    EXPECT_EQ(gc->cameraRig.Get(), rig);
}

} // namespace
