/*
 * Exercises a character that combines an animator, a rag-doll and straight-line running. SetUp
 * builds a controller and a template, and Spawn copies the template, so the creation step runs on
 * a complete hierarchy. The tests then call the character's methods, advance frames or seconds
 * where time matters, and read the result back from the animator, the physics components and the
 * transform. Several tests first put the character into a different state, so that a passing check
 * proves the call changed it.
 */
#include "framework/components/Character.h"

#include <cmath>
#include <memory>
#include <set>
#include <string>
#include <string_view>

#include "engine/core/GameObject.h"
#include "engine/core/RandomSource.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CharacterJoint.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Animator.h"
#include "support/WorldFixture.h"

namespace {

using engine::Animator;
using engine::AnimatorController;
using engine::GameObject;
using engine::Vector3;
using Frameworks::Components::Characters::Character;

// These indices follow the order in which MakeController adds the layers and have to change with
// it.
constexpr int BASE_LAYER = 0;
constexpr int LOWER_LAYER = 1;
constexpr int UPPER_LAYER = 2;

// A humanoid template like a scene's: the animator with every named state
// on the base layer (but "Cheering", which only the upper body has), the
// lower-body layer before the upper-body one, and a rag-doll of hips, spine
// and head, each with a body and a collider, linked by character joints.
// A trigger on the root is not part of the rag-doll.
class CharacterTest : public WorldFixture {
protected:
    void SetUp() override {
        WorldFixture::SetUp();
        engine::PhysicsWorld::For(*world);
        controller = MakeController();
        // The template's Animator is given the controller, so the controller has to be made first.
        characterTemplate = MakeTemplate();
    }

    static std::shared_ptr<AnimatorController> MakeController() {
        auto c = std::make_shared<AnimatorController>();
        c->AddParameter(Character::TRANSITION_ENABLED_PARAMETER, AnimatorController::ParameterType::Bool);
        c->AddParameter(Character::RUNNING_SPEED_PARAMETER, AnimatorController::ParameterType::Float);
        AnimatorController::Layer& base = c->AddLayer("Base");
        // Long looping states, so a start time of 2 s is still 2 s.
        for (int i = 0; i <= static_cast<int>(Character::Clip::ZombieRunning); ++i) {
            // The cast relies on Clip values running without gaps from 0 to ZombieRunning. A clip
            // placed after that one would get no state here.
            const auto clip = static_cast<Character::Clip>(i);
            if (clip != Character::Clip::Cheering) base.AddState(std::string(Character::ClipName(clip)), 10, true);
        }
        // PlayIdleAnimation chooses among these four and "Idle", which the loop above has added.
        for (const char* idle : {"IdleFighter", "IdleHappy", "IdleNinja", "IdleSad"}) base.AddState(idle, 10, true);
        base.AddState("DeathFallback", 10);
        // The lower-body layer has no clip of its own, so a search for "Cheering" has to pass over
        // two layers before it finds the state.
        c->AddLayer(Character::LOWER_BODY_LAYER, 0).AddState("Empty", 0);
        AnimatorController::Layer& upper = c->AddLayer(Character::UPPER_BODY_LAYER, 0);
        upper.AddState("Empty", 0);
        upper.AddState("Cheering", 10, true);
        return c;
    }

    GameObject* MakeTemplate() {
        GameObject* root = GameObject::CreateTemplate("Character");
        root->AddComponent<engine::BoxCollider>()->SetIsTrigger(true);
        root->AddComponent<Animator>()->SetController(controller);
        // Waving differs from the built-in default, Idle, so the creation test can tell that this
        // field is really used.
        root->AddComponent<Character>()->defaultAnimation = Character::Clip::Waving;

        // With the root at the origin the bones stand at heights 1, 1.4 and 1.85, since each local
        // offset adds to its parent's.
        GameObject* hips = GameObject::Create("Hips", root);
        hips->transform().SetLocalPosition({0, 1, 0});
        hips->AddComponent<engine::BoxCollider>()->SetSize({0.4f, 0.3f, 0.3f});
        engine::Rigidbody* hipsBody = hips->AddComponent<engine::Rigidbody>();

        GameObject* spine = GameObject::Create("Spine", hips);
        spine->transform().SetLocalPosition({0, 0.4f, 0});
        spine->AddComponent<engine::BoxCollider>()->SetSize({0.4f, 0.4f, 0.3f});
        engine::Rigidbody* spineBody = spine->AddComponent<engine::Rigidbody>();
        // Each joint ties a bone to the body of its parent. The hips are the top of the chain and
        // have no joint, which is why three bodies come with two joints.
        spine->AddComponent<engine::CharacterJoint>()->SetConnectedBody(hipsBody);

        GameObject* head = GameObject::Create("Head", spine);
        head->transform().SetLocalPosition({0, 0.45f, 0});
        head->AddComponent<engine::SphereCollider>()->SetRadius(0.15f);
        head->AddComponent<engine::Rigidbody>();
        head->AddComponent<engine::CharacterJoint>()->SetConnectedBody(spineBody);
        return root;
    }

    Character* Spawn(Vector3 position = {}) {
        GameObject* g = world->Instantiate(*characterTemplate, position, engine::Quaternion::Identity());
        return g->GetComponent<Character>();
    }

    static std::string StateOf(const Character* c, int layer = BASE_LAYER) {
        return std::string(c->animator->GetCurrentAnimatorStateInfo(layer).name);
    }
    // Normalized time counts passes through the state, so it is multiplied by the length to get
    // seconds: 0.2 of a 10 s state is 2 s.
    static float SecondsInState(const Character* c, int layer = BASE_LAYER) {
        const Animator::StateInfo info = c->animator->GetCurrentAnimatorStateInfo(layer);
        return info.normalizedTime * info.length;
    }
    // Every collider, body and joint of the rag-doll is in the state asked.
    static void ExpectRagdoll(const Character* c, bool on) {
        // The search starts at the hips, which keeps the trigger on the root out of the counts.
        const GameObject& hips = c->Hips()->gameObject();
        const auto colliders = hips.GetComponentsInChildren<engine::Collider>(true);
        const auto bodies = hips.GetComponentsInChildren<engine::Rigidbody>(true);
        const auto joints = hips.GetComponentsInChildren<engine::CharacterJoint>(true);
        // The exact counts keep the loops below from passing on an empty or incomplete list.
        ASSERT_EQ(colliders.size(), 3u);
        ASSERT_EQ(bodies.size(), 3u);
        ASSERT_EQ(joints.size(), 2u);
        for (const engine::Collider* col : colliders) EXPECT_EQ(col->enabled(), on) << col->gameObject().name;
        // A kinematic body is not moved by forces, so this flag is the opposite of the rag-doll
        // being on.
        for (const engine::Rigidbody* b : bodies) EXPECT_EQ(b->isKinematic(), !on) << b->gameObject().name;
        for (const engine::CharacterJoint* j : joints) EXPECT_EQ(j->enableCollision(), on) << j->gameObject().name;
    }
    static void ExpectNear(Vector3 actual, Vector3 expected, float tolerance = 1e-3f) {
        EXPECT_NEAR(actual.x, expected.x, tolerance);
        EXPECT_NEAR(actual.y, expected.y, tolerance);
        EXPECT_NEAR(actual.z, expected.z, tolerance);
    }

    std::shared_ptr<AnimatorController> controller;
    GameObject* characterTemplate = nullptr;
};

// This character belongs to no game object and its creation step has not run. The rag-doll
// therefore still counts as enabled, while a spawned character reports it as off.
TEST_F(CharacterTest, DefaultsMatchAFreshCharacter) {
    Character c;
    EXPECT_EQ(c.defaultAnimation, Character::Clip::Idle);
    EXPECT_EQ(c.state, Character::State::Animating);
    EXPECT_FLOAT_EQ(c.movingSpeed, 10);
    EXPECT_FLOAT_EQ(c.upperBodyWeight(), 0);
    EXPECT_FLOAT_EQ(c.lowerBodyWeight(), 0);
    EXPECT_TRUE(c.ragdollEnabled());
}

TEST_F(CharacterTest, CreationFindsTheAnimatorTurnsTheRagdollOffAndPlaysTheDefault) {
    Character* c = Spawn();

    EXPECT_EQ(c->animator.Get(), c->GetComponent<Animator>());
    // The layer indices are expected to be resolved during creation, before a body weight is set.
    EXPECT_EQ(c->lowerBodyIndex, LOWER_LAYER);
    EXPECT_EQ(c->upperBodyIndex, UPPER_LAYER);
    EXPECT_FALSE(c->ragdollEnabled());
    ExpectRagdoll(c, false);
    EXPECT_TRUE(c->GetComponent<engine::BoxCollider>()->enabled()) << "the root's trigger is not a limb";
    EXPECT_EQ(StateOf(c), "Waving");
    EXPECT_FLOAT_EQ(SecondsInState(c), 0);
    EXPECT_EQ(c->Hips()->gameObject().name, "Hips");
    EXPECT_EQ(c->Head()->gameObject().name, "Head");
    // The message after the check is evaluated only on failure, when errors holds at least one
    // entry, so front() is valid there.
    EXPECT_TRUE(errors.empty()) << errors.front();
}

TEST_F(CharacterTest, TheRagdollTakesOverFromTheAnimatorAndGivesBack) {
    Character* c = Spawn();
    engine::Transform* hips = c->Hips();
    Frames(5);
    const float standingY = hips->position().y;
    EXPECT_NEAR(standingY, 1, 1e-4f) << "kinematic bones stay where the animation puts them";

    // The handover takes two calls: the animator is switched off before the bodies are released,
    // and the way back below uses the reverse order.
    c->SetAnimatorEnabled(false);
    c->SetRagdollEnabled(true);
    EXPECT_FALSE(c->animatorEnabled());
    EXPECT_TRUE(c->ragdollEnabled());
    ExpectRagdoll(c, true);
    Frames(30);
    EXPECT_LT(hips->position().y, standingY - 0.5f) << "the bodies fall under gravity";

    c->SetRagdollEnabled(false);
    c->SetAnimatorEnabled(true);
    ExpectRagdoll(c, false);
    EXPECT_TRUE(c->animatorEnabled());
    // The fall has moved the hips, and the states in this controller have no motion that would put
    // them back, so the test restores the pose itself.
    hips->SetLocalPosition({0, 1, 0});
    Frames(10);
    // Ten frames without sinking show that the bodies are kinematic again.
    EXPECT_NEAR(hips->position().y, 1, 1e-4f);
    EXPECT_TRUE(c->GetComponent<engine::BoxCollider>()->enabled());
}

TEST_F(CharacterTest, PlayAnimationStartsTheNamedStateOnTheFirstLayerThatHasIt) {
    struct Case {
        Character::Clip clip;
        const char* state;
        int layer;
    };
    Character* c = Spawn();
    for (const Case& k :
         {Case{Character::Clip::Idle, "Idle", BASE_LAYER}, Case{Character::Clip::Running, "Running", BASE_LAYER},
          Case{Character::Clip::FallBack, "FallBack", BASE_LAYER},
          Case{Character::Clip::ZombieRunning, "ZombieRunning", BASE_LAYER},
          Case{Character::Clip::Cheering, "Cheering", UPPER_LAYER}}) {
        SCOPED_TRACE(k.state);
        // A different state is forced first, so the check for Animating proves that PlayAnimation
        // sets it.
        c->state = Character::State::Running;
        // These frames let the previous animation advance, so a time of zero below means a real
        // restart.
        Frames(3);

        c->PlayAnimation(k.clip, false);

        EXPECT_EQ(c->state, Character::State::Animating);
        // Cheering is looked up on the upper layer, as the base layer has no such state. The other
        // clips are found on the base layer.
        EXPECT_EQ(StateOf(c, k.layer), k.state);
        EXPECT_FLOAT_EQ(SecondsInState(c, k.layer), 0);
    }
    EXPECT_TRUE(errors.empty()) << errors.front();
}

TEST_F(CharacterTest, ARandomStartIsAWholeSecondFromZeroToTwo) {
    Character* c = Spawn();
    std::set<int> starts;
    // With three equally likely starts, the chance that 60 draws miss one of them is about 3 *
    // (2/3)^60, or roughly one in ten billion.
    for (int i = 0; i < 60; ++i) {
        c->PlayAnimation(Character::Clip::Swing, true);
        const float s = SecondsInState(c);
        // The time must be whole before it is rounded for the set, otherwise rounding would hide a
        // fractional start.
        EXPECT_NEAR(s, std::round(s), 1e-4f);
        starts.insert(static_cast<int>(std::round(s)));
    }
    EXPECT_EQ(starts, (std::set<int>{0, 1, 2}));
}

TEST_F(CharacterTest, PlayIdleAnimationPicksTheIdleByFifths) {
    Character* c = Spawn();
    std::set<std::string> seen;
    for (int i = 0; i < 100; ++i) {
        // The same draws the character is about to make.
        engine::RandomSource next = engine::Random::Source();
        // The draws must come in the character's own order, first the value and then the range.
        // They are taken from a separate copy, so the character still gets the same numbers.
        const float v = next.Value();
        const int start = next.Range(0, 3);
        // The bounds are exclusive at the top: 0.2 already gives "IdleFighter", and 0.5 gives
        // "IdleHappy".
        const char* expected = v < 0.2f ? "Idle"
            : v < 0.4f                  ? "IdleFighter"
            : v < 0.6f                  ? "IdleHappy"
            : v < 0.8f                  ? "IdleNinja"
                                        : "IdleSad";
        c->state = Character::State::Running;

        c->PlayIdleAnimation();

        EXPECT_EQ(c->state, Character::State::Animating);
        EXPECT_EQ(StateOf(c), expected) << "v = " << v;
        EXPECT_NEAR(SecondsInState(c), static_cast<float>(start), 1e-4f);
        seen.insert(expected);
    }
    // This guards against a run of draws that would leave one of the five branches untested.
    EXPECT_EQ(seen.size(), 5u);
}

TEST_F(CharacterTest, PlayDeathAnimationPlaysTheFallFromTheStart) {
    Character* c = Spawn();
    c->PlayAnimation(Character::Clip::Running, false);
    // The running state gets well past its start, so the zero time below cannot be left over from
    // it.
    Frames(30);
    c->state = Character::State::Running;

    c->PlayDeathAnimation();

    EXPECT_EQ(c->state, Character::State::Animating);
    EXPECT_EQ(StateOf(c), "DeathFallback");
    EXPECT_FLOAT_EQ(SecondsInState(c), 0);
}

TEST_F(CharacterTest, RunToRunsInAStraightLineAtMovingSpeed) {
    Character* c = Spawn();
    const Vector3 destination{15, 0, 20}; // 25 units away

    c->RunTo(destination);

    EXPECT_EQ(c->state, Character::State::Running);
    EXPECT_EQ(StateOf(c), "Running");
    // The direction is (15, 0, 20) / 25 = (0.6, 0, 0.8). It is checked before time passes, so
    // RunTo has to turn the character at once.
    ExpectNear(c->transform().forward(), {0.6f, 0, 0.8f});
    Seconds(1.25);
    // After 1.25 s at 10 units per second the character has covered 12.5 of 25 units, half of the
    // way on both axes.
    ExpectNear(c->transform().position(), {7.5f, 0, 10}, 0.05f);
    Seconds(1.2);
    // At 2.45 s it has covered 24.5 units, which puts z at 19.6, so it must not have arrived yet.
    EXPECT_LT(c->transform().position().z, 19.9f) << "25 units at 10 per second take 2.5 s";
    Seconds(0.05);
    ExpectNear(c->transform().position(), destination);
    Seconds(1);
    // Another second shows that the run ends at the destination and does not overshoot.
    ExpectNear(c->transform().position(), destination);
    // Arriving does not change the state, so code that wants the character to stop running has to
    // play another animation.
    EXPECT_EQ(c->state, Character::State::Running);
}

TEST_F(CharacterTest, ANewRunReplacesTheRunInProgress) {
    Character* c = Spawn();
    c->RunTo({0, 0, 20});
    Seconds(1);

    // At this moment the first run is halfway, at about z = 10, with a second still to go. If it
    // kept going, it would pull the character towards z = 20 during the two seconds below.
    c->RunTo({-10, 0, 10});
    Seconds(2);

    ExpectNear(c->transform().position(), {-10, 0, 10});
}

TEST_F(CharacterTest, ACopyRunsOnItsOwn) {
    Character* first = Spawn();
    first->RunTo({0, 0, 20});
    Frames(1);
    // A copy of a running character must not share the run it was copied in.
    Character* second = world->Instantiate(first->gameObject())->GetComponent<Character>();

    second->RunTo({20, 0, 0});
    // Both runs are about 20 units long and take about two seconds, so three seconds let both
    // finish.
    Seconds(3);

    ExpectNear(first->transform().position(), {0, 0, 20});
    ExpectNear(second->transform().position(), {20, 0, 0});
}

TEST_F(CharacterTest, WithoutAPositiveSpeedTheRunStaysOnTheSpot) {
    // NaN is a case of its own because comparisons such as speed <= 0 are false for it, so a test
    // written that way would let it through.
    for (float speed : {0.0f, -3.0f, NAN}) {
        SCOPED_TRACE(speed);
        Character* c = Spawn({1, 0, 1});
        c->movingSpeed = speed;

        c->RunTo({1, 0, 11});
        Seconds(0.5);

        ExpectNear(c->transform().position(), {1, 0, 1});
        // The character still turns towards the destination and plays the running state. The
        // missing speed affects the movement alone.
        ExpectNear(c->transform().forward(), {0, 0, 1});
        EXPECT_EQ(StateOf(c), "Running");
        world->Destroy(&c->gameObject());
    }
}

TEST_F(CharacterTest, BodyWeightsGoToTheirOwnLayers) {
    Character* c = Spawn();

    // The two weights differ, so a mix-up of the layers would show.
    c->SetUpperBodyWeight(0.75f);
    c->SetLowerBodyWeight(0.25f);

    EXPECT_FLOAT_EQ(c->upperBodyWeight(), 0.75f);
    EXPECT_FLOAT_EQ(c->lowerBodyWeight(), 0.25f);
    EXPECT_FLOAT_EQ(c->animator->GetLayerWeight(UPPER_LAYER), 0.75f);
    EXPECT_FLOAT_EQ(c->animator->GetLayerWeight(LOWER_LAYER), 0.25f);
    // The base layer has to keep its full weight whatever the body layers are set to.
    EXPECT_FLOAT_EQ(c->animator->GetLayerWeight(BASE_LAYER), 1);
}

TEST_F(CharacterTest, AnimatorPropertiesUseTheNamedParameters) {
    Character* c = Spawn();

    c->SetTransitionEnabled(true);
    c->SetRunningSpeed(1.5f);
    c->SetSpeed(0.5f);

    // The parameter names are spelled out here instead of taken from Character's constants, so a
    // changed constant makes this test fail.
    EXPECT_TRUE(c->animator->GetBool("TransitionEnabled"));
    EXPECT_TRUE(c->transitionEnabled());
    EXPECT_FLOAT_EQ(c->animator->GetFloat("RunningSpeed"), 1.5f);
    EXPECT_FLOAT_EQ(c->runningSpeed(), 1.5f);
    // Unlike the two values above, the speed is a field of the animator and not a controller
    // parameter.
    EXPECT_FLOAT_EQ(c->animator->speed, 0.5f);
    EXPECT_FLOAT_EQ(c->speed(), 0.5f);
    EXPECT_TRUE(errors.empty()) << errors.front();
}

TEST_F(CharacterTest, WithoutAnAnimatorCreationReportsTheMissingAnimator) {
    GameObject* g = GameObject::Create("Statue");
    // The object is active, so the creation step runs as the component is added. The failure is
    // expected in errors and not as an exception in the test.
    g->AddComponent<Character>();

    // Reading front() of an empty list is undefined, so the test has to stop here if nothing was
    // reported.
    ASSERT_FALSE(errors.empty());
    EXPECT_NE(errors.front().find("Animator"), std::string::npos) << errors.front();
}

} // namespace
