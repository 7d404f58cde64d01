/*
 * Checks that a shake request reaches the animator as a trigger and that the animation then runs
 * its course. The first test builds a small state machine, fires the trigger through the component
 * and follows the camera into the shake state and back. The second shows what happens when no
 * animator has been assigned.
 */
#include "framework/components/CameraShake.h"

#include <memory>

#include "engine/core/GameObject.h"
#include "engine/render/Animator.h"
#include "support/WorldFixture.h"

namespace {

using engine::Animator;
using engine::AnimatorController;
using engine::GameObject;

class CameraShakeTest : public WorldFixture {};

TEST_F(CameraShakeTest, ShakeCameraFiresTheTriggerThatPlaysTheShake) {
    auto controller = std::make_shared<AnimatorController>();
    // The parameter name has to match the trigger that ShakeCamera fires, or the transition below
    // would not start.
    controller->AddParameter("CameraShakeTrigger", AnimatorController::ParameterType::Trigger);
    AnimatorController::Layer& base = controller->AddLayer("Base");
    base.AddState("Still");
    // The shake state swings the camera sideways and settles back.
    AnimatorController::State& shake = base.AddState("Shake", 0.25f);
    // One full pass of the 0.25 s state leads back to rest without a second trigger.
    shake.AddTransition("Still").AfterExitTime(1);
    shake.motion = [](Animator& a, float t, float) { a.transform().SetLocalPosition({0.3f * (1 - t), 0, 0}); };
    base.AddAnyStateTransition("Shake").When("CameraShakeTrigger");

    GameObject* cameraObject = GameObject::Create("Main Camera");
    auto* animator = cameraObject->AddComponent<Animator>();
    animator->SetController(controller);
    auto* shaker = GameObject::Create("Shaker")->AddComponent<CameraShake>();
    shaker->CamerShakeAnimator = animator;

    shaker->ShakeCamera();
    // No frame has run yet, so the trigger is still set and has not been used up by the
    // transition.
    EXPECT_TRUE(animator->GetTrigger("CameraShakeTrigger"));
    Frames(2);
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("Shake"));
    // The offset is 0.3 * (1 - t), so a value above 0.2 means that t is still below one third.
    EXPECT_GT(cameraObject->transform().localPosition().x, 0.2f);
    // This is longer than the 0.25 s state, which gives the return transition time to happen.
    Seconds(0.3);
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("Still"));
    EXPECT_TRUE(errors.empty());
}

TEST_F(CameraShakeTest, WithoutAnAnimatorTheCallRaises) {
    auto* shaker = GameObject::Create("Shaker")->AddComponent<CameraShake>();
    EXPECT_THROW(shaker->ShakeCamera(), engine::NullReferenceError);
}

} // namespace
