/*
 * Follows a knife from the hand to its removal: held and spinning, thrown, slowed to rest,
 * rebounding from walls and destroyed half a second after it stops. Tests make knives from the
 * game's template, start them with Fly and a duration in seconds, then step the world at 60 frames
 * a second and read speed, spin, trail and position. The last two compare the static count of live
 * knives with a search of the scene, through every way a knife can enter or leave it.
 */
#include <cmath>
#include <functional>
#include "engine/core/Trace.h"
#include "engine/math/Mathf.h"
#include "engine/tween/TweenManager.h"
#include "game/HitObjectFixture.h"

using namespace engine;

namespace {

class KnifeFlight : public HitObjectFixture {};

// How far a blade has turned about its own y axis since it was made, in
// degrees, from the rotation it was given in the template.
float Spin(const Transform& now, const Transform& made) {
    // The inverse of the template's rotation leaves only the turn made since, in the blade's own
    // axes. For a turn by a about y, the quaternion has y = sin(a/2) and w = cos(a/2), hence twice
    // the arctangent.
    const Quaternion turn = Quaternion::Inverse(made.localRotation()) * now.localRotation();
    return 2 * std::atan2(turn.y, turn.w) * Mathf::RAD2DEG;
}

} // namespace

TEST_F(KnifeFlight, AHeldKnifeSpinsSlowlyShowsItsTrailAndTouchesNothing) {
    Knife* knife = MakeKnife();
    EXPECT_EQ(knife->state, Knife::State::Aiming);
    EXPECT_TRUE(knife->rigidBody->isKinematic());
    EXPECT_FALSE(knife->collider->enabled());
    Frames(1);
    // A held blade turns at 1200 degrees a second, which is 20 in one frame.
    EXPECT_NEAR(Spin(*knife->body, *KnifeTemplate()->GetComponent<Knife>()->body), 1200.0f / 60.0f, 1e-3);
    EXPECT_FLOAT_EQ(knife->trailAlpha(), 0.3f);
    const Color trail = knife->trail->color;
    EXPECT_FLOAT_EQ(trail.a, 0.3f) << "the alpha is the trail sprite's";
    const Color authored = KnifeTemplate()->GetComponent<Knife>()->trail->color;
    EXPECT_EQ(Color(trail.r, trail.g, trail.b, 1), Color(authored.r, authored.g, authored.b, 1))
        << "only the alpha changes";
    Frames(59);
    EXPECT_NEAR(knife->transform().position().z, 0, 1e-5) << "a held knife does not move by itself";
    EXPECT_EQ(knife->state, Knife::State::Aiming);
}

TEST_F(KnifeFlight, AThrowLeavesAlongTheFacingAndSlowsLinearlyToRest) {
    // A yaw of 90 degrees faces the knife along +x, so the flight shows in x and z has to stay at
    // 0.
    Knife* knife = MakeKnife({0, 1.5f, 0}, 90);
    knife->Fly(2);
    EXPECT_EQ(knife->state, Knife::State::Flying);
    EXPECT_TRUE(knife->collider->enabled());
    EXPECT_FALSE(knife->rigidBody->isKinematic());
    EXPECT_NEAR(knife->rigidBody->velocity().x, 30, 1e-4);
    EXPECT_FLOAT_EQ(knife->speed, 30);
    EXPECT_FLOAT_EQ(knife->rotationSpeed, 3000);
    Frames(1);
    EXPECT_FLOAT_EQ(knife->trailAlpha(), 0.5f) << "the spin is above 2000 degrees per second";
    // With the frame already run this makes 1 s of flight. Speed has fallen from 30 to 30 * (1 -
    // 1/2) = 15, and the spin, which takes 2.5 s to run down, from 3000 to 3000 * (1 - 1/2.5) =
    // 1800. The trail then has 0.5 * 1800 / 2000 = 0.45.
    Seconds(1 - 1 / 60.0);
    EXPECT_NEAR(knife->speed, 15, 0.3);
    EXPECT_NEAR(knife->rotationSpeed, 1800, 30) << "the spin runs down over the flight and half a second";
    EXPECT_NEAR(knife->trailAlpha(), 0.5f * knife->rotationSpeed / 2000, 0.01f);
    // Distance under a linear slow-down from 30 to rest over 2 s: 30 units.
    Seconds(1.1);
    EXPECT_FLOAT_EQ(knife->speed, 0);
    EXPECT_NEAR(knife->flyDistance, 30, 0.6);
    EXPECT_NEAR(knife->transform().position().x, knife->flyDistance, 0.6);
    EXPECT_NEAR(knife->transform().position().z, 0, 1e-3) << "the knife keeps to its line";
    const Vector3 rest = knife->transform().position();
    Frames(3);
    EXPECT_NEAR(Vector3::Distance(rest, knife->transform().position()), 0, 1e-4);
}

TEST_F(KnifeFlight, AKnifeIsDestroyedHalfASecondAfterItStops) {
    Trace::SetCapture(true);
    Knife* knife = MakeKnife();
    knife->Fly(1);
    // Removal is due at 1 + 0.5 = 1.5 s, so the checks sit 0.05 s to either side of it. The spin
    // is down to about 100 degrees a second here, which gives a trail alpha near 0.025.
    Seconds(1.45);
    ASSERT_EQ(KnivesAlive(), 1);
    EXPECT_LT(knife->trailAlpha(), 0.5f * 0.2f) << "the trail fades with the spin";
    Seconds(0.1);
    EXPECT_EQ(KnivesAlive(), 0);
    int creates = 0, destroys = 0;
    for (const auto& r : Trace::Captured())
        if (r["kind"] == "object" && r["name"] == "Knife") (r["action"] == "create" ? creates : destroys)++;
    EXPECT_EQ(creates, 1);
    EXPECT_EQ(destroys, 1);
}

TEST_F(KnifeFlight, FlyZeroStopsAtOnceAndGoesAfterHalfASecond) {
    Knife* knife = MakeKnife();
    knife->Fly(0);
    Frames(3);
    EXPECT_FLOAT_EQ(knife->speed, 0);
    const float stoppedAt = knife->transform().position().z;
    // A step at the full 30 units a second covers 0.5, so the limit equals three unslowed steps.
    EXPECT_LT(stoppedAt, 1.5f) << "at most the steps before the first tween update";
    Frames(20);
    EXPECT_FLOAT_EQ(knife->transform().position().z, stoppedAt);
    // The 23 frames before this took 0.38 s, so the total of 0.58 s is past the half second.
    Seconds(0.2);
    EXPECT_EQ(KnivesAlive(), 0);
}

TEST_F(KnifeFlight, ASecondThrowKeepsTheFirstScheduledDestruction) {
    Knife* knife = MakeKnife();
    knife->Fly(1);
    Seconds(0.5);
    // The first throw set the removal for 1.5 s, while this one alone would put it at 0.5 + 4 +
    // 0.5 = 5 s. The knife is still there at 1.45 s and gone at 1.55 s.
    knife->Fly(4);
    Seconds(0.95);
    EXPECT_EQ(KnivesAlive(), 1);
    Seconds(0.1);
    EXPECT_EQ(KnivesAlive(), 0) << "the earlier destruction falls due first";
}

TEST_F(KnifeFlight, ADestroyedKnifeLeavesNoTweenOrScheduledCall) {
    Knife* knife = MakeKnife();
    knife->Fly(4);
    Frames(2);
    // Taken while the knife exists, because the pointer must not be used once the frame below has
    // destroyed it.
    const ObjectHandle handle = knife->Handle();
    world->Destroy(&knife->gameObject());
    Frames(1);
    // KillOf returns how many tweens it ended, so zero means none was left for this knife.
    EXPECT_EQ(world->tweens().KillOf(handle), 0);
    for (const auto& call : Frameworks::Core::DelayedCaller::tweens()) EXPECT_NE(call.refer, handle);
    EXPECT_TRUE(errors.empty());
}

TEST_F(KnifeFlight, AReboundKeepsTheSpeedExactly) {
    // A wall turned 30 degrees, 6 units ahead: the knife meets it at an angle.
    GameObject* wall = MakeWall({0, 1.5f, 6}, {12, 3, 0.3f}, 30);
    Knife* knife = MakeKnife();
    knife->Fly(4);
    bool bounced = false;
    for (int frame = 0; frame < 60; ++frame) {
        // Read before the frame, because the physics step moves the knife at the speed the
        // previous frame left, and the slow-down follows. One frame lowers the speed by 30 / 4 /
        // 60 = 0.125, far above the tolerance, so comparing with the new speed would fail.
        const float speedBefore = knife->speed;
        Frames(1);
        const Vector3 v = knife->rigidBody->velocity();
        ASSERT_NEAR(v.Magnitude(), speedBefore, 1e-3f) << "frame " << frame;
        // The knife starts along +z. Mirrored on a wall turned 30 degrees, it leaves with -0.5 of
        // its speed in z and 0.866 in x.
        if (v.z < 0) bounced = true;
        // In the wall's own axes the side the knife comes from has negative z, whatever the wall's
        // yaw.
        const Vector3 local = wall->transform().InverseTransformPoint(knife->transform().position());
        ASSERT_LT(local.z, 0) << "the knife never passes through the wall";
    }
    EXPECT_TRUE(bounced);
    EXPECT_GT(std::abs(knife->rigidBody->velocity().x), 1.0f) << "it leaves at the mirrored angle";
}

// The live count the controller reads every frame, against the scene walk it
// replaced (every knife on an active object of the loaded scenes).
TEST_F(KnifeFlight, TheLiveCountIsTheKnivesOnActiveObjectsOfTheScenes) {
    // One way for a knife to appear, change or leave, with the live count expected at two moments,
    // as Destroy removes an object only at the end of the frame.
    struct Case {
        const char* what;
        std::function<void()> make;
        int now; // right after `make`
        int afterFrame; // after the end of that frame
    };
    const Case cases[] = {
        {"the template alone", [this] { KnifeTemplate(); }, 0, 0},
        {"a copy in the scene, held", [this] { MakeKnife(); }, 1, 1},
        {"a copy of a flying copy",
         [this] {
             Knife* k = MakeKnife();
             k->Fly(4);
             world->Instantiate(k->gameObject());
         },
         2, 2},
        {"Destroy leaves at the end of the frame", [this] { world->Destroy(&MakeKnife()->gameObject()); }, 1, 0},
        {"DestroyImmediate leaves at once", [this] { world->DestroyImmediate(&MakeKnife()->gameObject()); }, 0, 0},
        {"a destroyed child knife leaves with its parent",
         [this] {
             GameObject* holder = GameObject::Create("Holder");
             world->Instantiate(*KnifeTemplate(), holder);
             world->DestroyImmediate(holder);
         },
         0, 0},
        {"a deactivated knife", [this] { MakeKnife()->gameObject().SetActive(false); }, 0, 0},
        {"deactivated and active again",
         [this] {
             GameObject& g = MakeKnife()->gameObject();
             g.SetActive(false);
             g.SetActive(true);
         },
         1, 1},
        {"made under an inactive parent",
         [this] {
             GameObject* holder = GameObject::Create("Holder");
             holder->SetActive(false);
             world->Instantiate(*KnifeTemplate(), holder);
         },
         0, 0},
        {"moved under an inactive parent",
         [this] {
             GameObject* holder = GameObject::Create("Holder");
             holder->SetActive(false);
             MakeKnife()->gameObject().SetParent(holder);
         },
         0, 0},
        {"a copy made under a template",
         [this] { world->Instantiate(*KnifeTemplate(), GameObject::CreateTemplate("Rack")); }, 0, 0},
        {"a knife landed and gone",
         [this] {
             // Fly(0) schedules the removal for 0.5 s, so the knife is already gone when this step
             // returns and both counts are 0.
             MakeKnife()->Fly(0);
             Seconds(0.6);
         },
         0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case needs an empty start, otherwise knives left by the previous one would shift
        // its counts.
        ASSERT_EQ(Knife::LiveCount(), 0);
        c.make();
        EXPECT_EQ(Knife::LiveCount(), c.now);
        // Checks the count against the scene as well as the table, so the two cannot drift apart
        // unnoticed.
        EXPECT_EQ(Knife::LiveCount(), KnivesAlive());
        Frames(1);
        EXPECT_EQ(Knife::LiveCount(), c.afterFrame);
        EXPECT_EQ(Knife::LiveCount(), KnivesAlive());
        // Clears up for the next case. The search includes inactive objects, which the live count
        // leaves out, and holders are matched by name because some have already lost their knife
        // or never count one.
        for (GameObject* root : scene->GetRootGameObjects())
            if (root->GetComponentInChildren<Knife>(true) || root->name == "Holder") world->DestroyImmediate(root);
    }
    EXPECT_TRUE(errors.empty());
}

TEST_F(KnifeFlight, NoKnifeOutlivesItsSceneOrItsWorld) {
    MakeKnife();
    MakeKnife()->Fly(4);
    ASSERT_EQ(Knife::LiveCount(), 2);
    world->UnloadScene(*scene);
    EXPECT_EQ(Knife::LiveCount(), 0) << "an unloaded scene takes its knives";
    MakeKnife();
    // Puts one of the two knives outside the ordinary scene, so that ending the world is tested
    // for both kinds.
    world->MarkPersistent(MakeKnife()->gameObject());
    ASSERT_EQ(Knife::LiveCount(), 2);
    // Destroys the world itself. The count is static, so it can still be read afterwards, but the
    // knives and the scene cannot.
    world.reset();
    EXPECT_EQ(Knife::LiveCount(), 0) << "the world's end takes the rest, the persistent scene's included";
}
