/*
 * Steps an animator through frames of 1/60 s and checks which state each layer is in, how far its
 * time has run and what was logged. The fixture binds one shared controller to a fresh object;
 * tests then set parameters, let frames pass and read the state back, because parameters take
 * effect only when a step evaluates the transitions. Tests about motions or faulty set-ups bind a
 * small controller of their own, which replaces the shared one. Misuse is expected to end in a log
 * entry and a harmless answer.
 */
#include "engine/render/Animator.h"

#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "support/WorldFixture.h"

namespace {

using engine::Animator;
using engine::AnimatorController;
using engine::GameObject;
using Mode = AnimatorController::ConditionMode;
using Type = AnimatorController::ParameterType;

// A camera-shake machine on the base layer ("Idle" -> "Shake" on the trigger,
// back after one 0.5 s cycle) and a character-like upper-body layer.
std::shared_ptr<AnimatorController> MakeController() {
    auto c = std::make_shared<AnimatorController>();
    c->AddParameter("CameraShakeTrigger", Type::Trigger);
    // With these defaults Idle holds by itself: the bool is true, but a speed of 1 is not above
    // the 2 that Running asks for.
    c->AddParameter("TransitionEnabled", Type::Bool).defaultBool = true;
    c->AddParameter("RunningSpeed", Type::Float).defaultFloat = 1;
    c->AddParameter("Combo", Type::Int);

    AnimatorController::Layer& base = c->AddLayer("Base");
    base.AddState("Idle", 2, true)
        .AddTransition("Running")
        .When("TransitionEnabled")
        .When("RunningSpeed", Mode::Greater, 2);
    base.AddState("Shake", 0.5f).AddTransition("Idle").AfterExitTime(1);
    base.AddState("Running", 1, true).AddTransition("Idle").When("RunningSpeed", Mode::Less, 0.1f);
    base.AddAnyStateTransition("Shake").When("CameraShakeTrigger");

    // Weight 0 does not stop the layer's state machine: the Combo test still sees it go from
    // Waving to Cheering.
    AnimatorController::Layer& upper = c->AddLayer("UpperBody", 0);
    // The base layer names no default and starts in Idle, its first state. Here Empty is added
    // first, so Waving has to be named.
    upper.defaultState = "Waving";
    upper.AddState("Empty");
    upper.AddState("Waving", 1, true).AddTransition("Cheering").When("Combo", Mode::Equals, 3);
    upper.AddState("Cheering");
    return c;
}

class AnimatorTest : public WorldFixture {
protected:
    void SetUp() override {
        WorldFixture::SetUp();
        animator = GameObject::Create("Rig")->AddComponent<Animator>();
        animator->SetController(MakeController());
    }
    std::string_view StateOf(int layer) const { return animator->GetCurrentAnimatorStateInfo(layer).name; }

    // Belongs to the Rig object, not to the fixture, and dangles once that object is destroyed.
    Animator* animator = nullptr;
};

TEST_F(AnimatorTest, BindingStartsEveryLayerInItsDefaultStateWithDefaultValues) {
    EXPECT_EQ(StateOf(0), "Idle");
    EXPECT_EQ(StateOf(1), "Waving");
    EXPECT_TRUE(animator->GetBool("TransitionEnabled"));
    EXPECT_EQ(animator->GetFloat("RunningSpeed"), 1.0f);
    EXPECT_EQ(animator->GetLayerWeight(0), 1.0f);
    EXPECT_EQ(animator->GetLayerWeight(1), 0.0f);
    EXPECT_TRUE(errors.empty());
}

TEST_F(AnimatorTest, TriggerEntersTheShakeOnceAndTheExitTimeReturnsToIdle) {
    animator->SetTrigger("CameraShakeTrigger");
    EXPECT_TRUE(animator->GetTrigger("CameraShakeTrigger"));
    Frames(1);
    EXPECT_EQ(StateOf(0), "Shake");
    EXPECT_FALSE(animator->GetTrigger("CameraShakeTrigger")) << "the transition consumes its trigger";

    Frames(1);
    EXPECT_EQ(StateOf(0), "Shake") << "a consumed trigger does not restart the state";
    // The frame that entered Shake left its time at 0, so only the second frame counts: 1/60 s of
    // a 0.5 s cycle is about 0.033.
    EXPECT_NEAR(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, (1.0f / 60) / 0.5f, 1e-4f);

    // Added to the frame already played, this passes one full cycle, where the exit time lets the
    // state go.
    Seconds(0.5);
    EXPECT_EQ(StateOf(0), "Idle");
}

TEST_F(AnimatorTest, ResetTriggerCancelsAPendingTrigger) {
    animator->SetTrigger("CameraShakeTrigger");
    // No frame may run between the two calls, or the transition would already have used the
    // trigger.
    animator->ResetTrigger("CameraShakeTrigger");
    Frames(2);
    EXPECT_EQ(StateOf(0), "Idle");
}

TEST_F(AnimatorTest, ConditionsOnBoolsFloatsAndIntsGateTransitions) {
    animator->SetFloat("RunningSpeed", 3);
    // The speed of 3 is above the required 2, so the bool alone holds Idle back.
    animator->SetBool("TransitionEnabled", false);
    Frames(1);
    EXPECT_EQ(StateOf(0), "Idle") << "every condition must hold";
    animator->SetBool("TransitionEnabled", true);
    Frames(1);
    EXPECT_EQ(StateOf(0), "Running");
    // 0 is below the 0.1 that leads back. Between 0.1 and 2 neither transition applies, so the
    // current state stays.
    animator->SetFloat("RunningSpeed", 0);
    Frames(1);
    EXPECT_EQ(StateOf(0), "Idle");

    animator->SetInteger("Combo", 2);
    Frames(1);
    EXPECT_EQ(StateOf(1), "Waving");
    animator->SetInteger("Combo", 3);
    Frames(1);
    EXPECT_EQ(StateOf(1), "Cheering");
}

TEST_F(AnimatorTest, LayerWeightsByIndexFromTheirNames) {
    const int upper = animator->GetLayerIndex("UpperBody");
    ASSERT_EQ(upper, 1);
    EXPECT_EQ(animator->GetLayerIndex("LowerBody"), -1);
    animator->SetLayerWeight(upper, 0.75f);
    EXPECT_EQ(animator->GetLayerWeight(upper), 0.75f);
    // Weights are clamped to the range 0 to 1, so 3 becomes 1 and the -1 below becomes 0.
    animator->SetLayerWeight(upper, 3);
    EXPECT_EQ(animator->GetLayerWeight(upper), 1.0f);
    animator->SetLayerWeight(upper, -1);
    EXPECT_EQ(animator->GetLayerWeight(upper), 0.0f);

    // A bad index is logged by setter and getter alike, and the getter answers 0.
    animator->SetLayerWeight(-1, 0.5f);
    EXPECT_EQ(animator->GetLayerWeight(5), 0.0f);
    EXPECT_TRUE(Logged("[Animator] Invalid layer index -1."));
    EXPECT_TRUE(Logged("[Animator] Invalid layer index 5."));
}

TEST_F(AnimatorTest, PlayFindsTheFirstLayerWithTheStateAndStartsAtTheGivenTime) {
    // With no layer given the layers are searched in order. Only layer 1 has Cheering, so the base
    // layer keeps Idle.
    animator->Play("Cheering");
    EXPECT_EQ(StateOf(1), "Cheering");
    EXPECT_EQ(StateOf(0), "Idle");

    // Fixed time is in seconds, and layer -1 asks for the search: 1 s into the 2 s Idle is 0.5 of
    // its cycle. Play takes that fraction directly, as with the 0.25 below.
    animator->PlayInFixedTime("Idle", -1, 1);
    EXPECT_FLOAT_EQ(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.5f);
    animator->Play("Running", 0, 0.25f);
    EXPECT_EQ(StateOf(0), "Running");
    EXPECT_FLOAT_EQ(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.25f);
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("Running"));

    // An explicit layer is not widened to a search: Running exists in layer 0 but not in layer 1,
    // so this fails just as the unknown Flying does, and the state already playing goes on.
    animator->Play("Running", 1);
    animator->Play("Flying");
    EXPECT_EQ(StateOf(0), "Running");
    EXPECT_TRUE(Logged("[Animator] State 'Running' could not be found."));
    EXPECT_TRUE(Logged("[Animator] State 'Flying' could not be found."));
}

TEST_F(AnimatorTest, SpeedAndDisablingHoldTheTime) {
    animator->speed = 2;
    Frames(6);
    // 6 frames at double speed make 0.2 s, a tenth of the 2 s Idle cycle.
    EXPECT_NEAR(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, (12.0f / 60) / 2, 1e-4f);
    animator->SetEnabled(false);
    Frames(6);
    // Disabling holds the time where it was and does not reset it.
    EXPECT_NEAR(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, (12.0f / 60) / 2, 1e-4f);
}

TEST_F(AnimatorTest, UnknownOrMistypedParametersAreLoggedAndIgnored) {
    animator->SetTrigger("Missing");
    // The type is part of the lookup: writing a float to a bool parameter is reported as a missing
    // parameter, and the bool stays true.
    animator->SetFloat("TransitionEnabled", 1);
    EXPECT_FALSE(animator->GetBool("Missing"));
    EXPECT_TRUE(Logged("[Animator] Parameter 'Missing' does not exist."));
    EXPECT_TRUE(Logged("[Animator] Parameter 'TransitionEnabled' does not exist."));
    EXPECT_TRUE(animator->GetBool("TransitionEnabled"));
    EXPECT_TRUE(animator->HasParameter("Combo"));
}

TEST_F(AnimatorTest, MotionIsCalledWithTheCycleTimeAndLayerWeight) {
    auto c = std::make_shared<AnimatorController>();
    std::vector<std::pair<float, float>> calls;
    c->AddLayer("Base", 0.5f).AddState("Spin", 0.1f, true).motion = [&calls](Animator&, float t, float w) {
        calls.emplace_back(t, w);
    };
    animator->SetController(c);
    Frames(9); // 0.15 s: one and a half cycles
    ASSERT_EQ(calls.size(), 9u);
    // 0.15 s over a 0.1 s cycle is 1.5. The motion receives only the 0.5 within the current cycle,
    // while the state info below keeps the completed cycle as well.
    EXPECT_NEAR(calls.back().first, 0.5f, 1e-3f);
    EXPECT_EQ(calls.back().second, 0.5f);
    EXPECT_NEAR(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 1.5f, 1e-3f);
}

TEST_F(AnimatorTest, AMotionThatDestroysItsAnimatorEndsTheStep) {
    auto c = std::make_shared<AnimatorController>();
    int calls = 0;
    c->AddLayer("A").AddState("Kill").motion = [&calls](Animator& self, float, float) {
        ++calls;
        engine::DestroyImmediate(&self.gameObject());
    };
    c->AddLayer("B").AddState("After").motion = [&calls](Animator&, float, float) { ++calls; };
    animator->SetController(c);
    // Called directly so that exactly one step runs. Layer A's motion destroys the animator, so
    // the step must stop before layer B; afterwards the pointer dangles and only the counter may
    // be read.
    animator->Update(0.1f);
    EXPECT_EQ(calls, 1);
}

TEST_F(AnimatorTest, TransitionsToMissingStatesAreReportedAtBinding) {
    auto c = std::make_shared<AnimatorController>();
    AnimatorController::Layer& l = c->AddLayer("Base");
    l.AddState("Idle").AddTransition("Nowhere").AfterExitTime();
    l.AddAnyStateTransition("Idle").When("Ghost");
    // Names are checked on binding, so both mistakes are logged before any frame runs.
    animator->SetController(c);
    EXPECT_TRUE(Logged("[Animator] Transition from 'Idle' to 'Nowhere': no such state in layer 'Base'."));
    EXPECT_TRUE(Logged("[Animator] Transition from 'Any State' to 'Idle': parameter 'Ghost' does not exist."));
    Seconds(2);
    EXPECT_EQ(StateOf(0), "Idle");
}

TEST_F(AnimatorTest, BonesAreDescendantsNamedAfterThem) {
    GameObject& root = animator->gameObject();
    GameObject* hips = GameObject::Create("Hips", &root);
    GameObject* spine = GameObject::Create("Spine", hips);
    GameObject* head = GameObject::Create("mixamorig:Head", spine);
    EXPECT_EQ(animator->GetBoneTransform(Animator::HumanBodyBones::Hips), &hips->transform());
    // A bone is looked up by object name, by default the bone's own, so this head is missed until
    // its real name is set. It sits three levels below the root, so the search has to go deeper
    // than direct children.
    EXPECT_EQ(animator->GetBoneTransform(Animator::HumanBodyBones::Head), nullptr);
    animator->SetBoneName(Animator::HumanBodyBones::Head, "mixamorig:Head");
    EXPECT_EQ(animator->GetBoneTransform(Animator::HumanBodyBones::Head), &head->transform());
    EXPECT_EQ(animator->GetBoneTransform(Animator::HumanBodyBones::LastBone), nullptr);
}

TEST_F(AnimatorTest, WithoutAControllerNothingHappensButALog) {
    animator->SetController(nullptr);
    Frames(2);
    animator->Play("Idle");
    EXPECT_EQ(animator->layerCount(), 0);
    // With no layers the state info comes back empty, even for layer 0.
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).name.empty());
    EXPECT_TRUE(Logged("[Animator] Cannot play 'Idle': no controller is bound."));
}

} // namespace
