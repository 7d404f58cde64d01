/*
 * Hits the game's targets with knives and checks what a hit sets off: the target is cleared once,
 * the level's count drops, a sound and an effect play, and loose parts or the whole target go
 * after a delay. Tests about several knives or targets leave the hits to the physics, while most
 * others pass a flying knife's collider straight to OnTriggerEnter. Refs and handles are taken
 * before the hit or the removal, so that a test can still ask about objects that are gone.
 */
#include <cmath>
#include <functional>
#include "engine/core/Trace.h"
#include "engine/particles/ParticleSystem.h"
#include "game/Apple.h"
#include "game/Baloon.h"
#include "game/Carrot.h"
#include "game/HitObjectFixture.h"
#include "game/Level.h"
#include "game/SodaCan.h"

using namespace engine;

namespace {

// The game's own targets, copied from their templates.
class TargetHits : public HitObjectFixture {
protected:
    // A parent is given when a level has to find the apple among its children.
    Apple* MakeApple(Vector3 position = {0, 1.5f, 5}, GameObject* parent = nullptr) {
        return Place<Apple>(*GameTemplates::MakeApple(), position, 0, parent);
    }
    Carrot* MakeCarrot() { return Place<Carrot>(*GameTemplates::MakeCarrot(), {0, 1.5f, 5}); }
    SodaCan* MakeCan() { return Place<SodaCan>(*GameTemplates::MakeSodaCan(), {0, 1.5f, 5}); }
    Baloon* MakeBaloon() { return Place<Baloon>(*GameTemplates::MakeBaloon(), {0, 1.5f, 5}); }
    void CountClears() {
        // Counts clears of any target, so call it before the first hit.
        Target::Events::OnTargetClear.Add([this](Target*) { ++clears; });
    }
    // A knife that is flying, so its collider is on; it does not need to move.
    Collider& KnifeCollider() {
        // Starts 25 units short of the targets at z = 5, so the hit comes from the direct call and
        // not from the physics.
        Knife* knife = MakeKnife({0, 1.5f, -20});
        knife->Fly(10);
        return *knife->collider;
    }

    int clears = 0;
};

// Brings angles above 180 to their negative equal, so 345 becomes -15 while 15 stays 15. Tilts to
// both sides of zero can then be compared.
float SignedAngle(float degrees) { return degrees > 180 ? degrees - 360 : degrees; }

} // namespace

TEST_F(TargetHits, TwoKnivesInOneStepClearATargetOnce) {
    GameObject* levelObject = GameObject::Create("Level");
    // Kept inactive until the apple is its child, so that the level finds one target when it
    // starts.
    levelObject->SetActive(false);
    auto* level = levelObject->AddComponent<Level>();
    Apple* apple = MakeApple({0, 1.5f, 5}, levelObject);
    levelObject->SetActive(true);
    ASSERT_EQ(level->targetCount, 1);
    CountClears();
    // Both knives start inside the trigger, so both enter in the first step.
    MakeKnife({-0.2f, 1.5f, 5})->Fly(4);
    MakeKnife({0.2f, 1.5f, 5})->Fly(4);
    Frames(1);
    EXPECT_TRUE(apple->isCleared());
    EXPECT_EQ(clears, 1);
    EXPECT_EQ(level->targetCount, 0);
    EXPECT_EQ(sounds->Count("SplashShort"), 1);
    EXPECT_FALSE(apple->collider->enabled());
    // The collider was switched off by the first hit, so this knife must not lower the count below
    // zero or raise the event again.
    MakeKnife({0, 1.5f, 3})->Fly(4);
    Frames(10);
    EXPECT_EQ(clears, 1) << "a later knife passes a cleared target";
    EXPECT_EQ(level->targetCount, 0);
}

TEST_F(TargetHits, AKnifeFlyingThroughBreaksEveryTargetOnItsWay) {
    CountClears();
    Apple* near = MakeApple({0, 1.5f, 4});
    Apple* far = MakeApple({0, 1.5f, 8});
    Knife* knife = MakeKnife();
    knife->Fly(4);
    Seconds(0.5);
    EXPECT_TRUE(near->isCleared());
    EXPECT_TRUE(far->isCleared());
    EXPECT_EQ(clears, 2);
    // Past the farther apple at z = 8, so neither hit held the knife back.
    EXPECT_GT(knife->transform().position().z, 10) << "targets do not stop a knife";
}

TEST_F(TargetHits, OnlyAPlayerTaggedColliderBreaksATarget) {
    CountClears();
    Apple* apple = MakeApple();
    GameObject* stranger = GameObject::Create("Stranger");
    auto* box = stranger->AddComponent<BoxCollider>();
    apple->OnTriggerEnter(*box);
    EXPECT_FALSE(apple->isCleared());
    EXPECT_TRUE(apple->collider->enabled());
    EXPECT_EQ(clears, 0);
    EXPECT_TRUE(sounds->plays.empty());
}

TEST_F(TargetHits, TheTopPieceFliesOffAndGoesAfterItsKindsDelay) {
    const struct {
        const char* kind;
        // A factory and not a finished target, so that each one is created in its own round.
        std::function<Target*()> make;
        float delay;
    } cases[] = {
        {"Apple", [this] { return MakeApple(); }, 3.0f},
        {"Carrot", [this] { return MakeCarrot(); }, 3.0f},
        {"SodaCan", [this] { return MakeCan(); }, 1.5f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kind);
        // The check for a single sound below counts this round alone.
        sounds->plays.clear();
        Target* target = c.make();
        Ref<Rigidbody> piece = target->gameObject().transform().Find("Top")->GetComponent<Rigidbody>();
        Ref<ParticleSystem> effect = target->gameObject().GetComponentInChildren<ParticleSystem>();
        target->OnTriggerEnter(KnifeCollider());
        ASSERT_TRUE(piece);
        EXPECT_FALSE(piece->isKinematic());
        const Vector3 v = piece->velocity();
        EXPECT_GE(v.y, 5 - 1e-3);
        EXPECT_LE(v.y, 15 + 1e-3);
        // The velocity lies within 5 units of straight up at 10, which is also why y ranges from 5
        // to 15.
        EXPECT_LE(Vector3(v.x, v.y - 10, v.z).Magnitude(), 5 + 1e-3);
        EXPECT_LE(piece->angularVelocity().Magnitude(), 100 + 1e-2);
        EXPECT_TRUE(effect->isPlaying());
        ASSERT_EQ(sounds->plays.size(), 1u);
        const auto& play = sounds->plays[0];
        EXPECT_EQ(play.name, "SplashShort");
        EXPECT_GE(play.volume, 0.6f);
        EXPECT_LE(play.volume, 1.0f);
        EXPECT_GE(play.pitch, 0.8f);
        EXPECT_LE(play.pitch, 1.2f);
        EXPECT_TRUE(play.preventDuplicate);
        Frames(2);
        EXPECT_GT(piece->transform().localPosition().y, 0.2f) << "the piece is moved by physics";
        // With the two frames above this stops about 0.07 s before the removal, and the next 0.15
        // s goes past it. For a delay of 3 s that is 2.93 s and then 3.08 s.
        Seconds(c.delay - 0.1);
        EXPECT_TRUE(piece);
        Seconds(0.15);
        EXPECT_FALSE(piece) << "the piece is gone after " << c.delay << " s";
        EXPECT_TRUE(Ref<Target>(target)) << "the rest of the target stays";
    }
}

TEST_F(TargetHits, ACutCarrotShowsItsHalves) {
    Carrot* carrot = MakeCarrot();
    carrot->OnTriggerEnter(KnifeCollider());
    // The whole carrot is hidden in the same call that shows the two halves, so they never overlap
    // on screen.
    EXPECT_FALSE(carrot->combine->activeSelf());
    EXPECT_TRUE(carrot->top->activeSelf());
    EXPECT_TRUE(carrot->bottom->activeSelf());
}

TEST_F(TargetHits, AnAppleFacesAWholeDegreeYaw) {
    bool turned = false;
    // Several apples are made because a single one might face 0 degrees by chance; one turned
    // apple is enough for the last check.
    for (int i = 0; i < 12; ++i) {
        const float yaw = MakeApple()->transform().localEulerAngles().y;
        EXPECT_NEAR(yaw, std::round(yaw), 1e-2);
        EXPECT_GE(yaw, 0);
        EXPECT_LT(yaw, 360);
        turned |= yaw > 0.5f;
    }
    EXPECT_TRUE(turned);
}

TEST_F(TargetHits, ATargetDestroyedFirstDropsItsScheduledRemoval) {
    Apple* apple = MakeApple();
    apple->OnTriggerEnter(KnifeCollider());
    // Read before the destruction, as the scheduled calls are compared with it afterwards.
    const ObjectHandle handle = apple->Handle();
    world->Destroy(&apple->gameObject());
    Frames(1);
    for (const auto& call : Frameworks::Core::DelayedCaller::tweens()) EXPECT_NE(call.refer, handle);
    // Runs past the 3 s after which the top piece would have been removed, so a call left behind
    // would have had its chance to raise an error.
    Seconds(3.5);
    EXPECT_TRUE(errors.empty());
}

TEST_F(TargetHits, TargetsAreTracedAtCreationAndDestruction) {
    // Capture has to be on before the can is made, or its creation would be absent from the
    // records.
    Trace::SetCapture(true);
    SodaCan* can = MakeCan();
    world->Destroy(&can->gameObject());
    Frames(1);
    std::vector<std::string> actions;
    for (const auto& r : Trace::Captured())
        if (r["kind"] == "object" && r["name"] == "SodaCan") actions.push_back(r["action"]);
    EXPECT_EQ(actions, (std::vector<std::string>{"create", "destroy"}));
}

TEST_F(TargetHits, ABalloonPopsAndIsRemovedAfterOneAndAHalfSeconds) {
    CountClears();
    Baloon* baloon = MakeBaloon();
    // Refers to the whole object, because a balloon is removed entirely and not just by a piece.
    Ref<GameObject> self(&baloon->gameObject());
    Frames(1);
    baloon->OnTriggerEnter(KnifeCollider());
    EXPECT_FALSE(baloon->body->activeSelf());
    EXPECT_TRUE(baloon->hitEffect->isPlaying());
    ASSERT_EQ(sounds->plays.size(), 1u);
    EXPECT_EQ(sounds->plays[0].name, "ToolBaloon");
    EXPECT_FLOAT_EQ(sounds->plays[0].volume, 1);
    EXPECT_FLOAT_EQ(sounds->plays[0].pitch, 1);
    EXPECT_EQ(clears, 1);
    // Stops 0.05 s before the removal at 1.5 s; the following 0.1 s crosses it.
    Seconds(1.45);
    EXPECT_TRUE(self);
    Seconds(0.1);
    EXPECT_FALSE(self);
    EXPECT_TRUE(errors.empty()) << "the sway stops with the balloon";
}

TEST_F(TargetHits, ABalloonSwaysItsHeadBetweenTwoTilts) {
    Baloon* baloon = MakeBaloon();
    float lowest = 0, highest = 0;
    // Two seconds at 60 frames each, enough for the sway to reach both ends. Sampling each frame
    // catches the extremes to within half a degree.
    for (int frame = 0; frame < 120; ++frame) {
        Frames(1);
        const float pitch = SignedAngle(baloon->head->eulerAngles().x);
        lowest = std::min(lowest, pitch);
        highest = std::max(highest, pitch);
    }
    EXPECT_NEAR(highest, 15, 0.5);
    EXPECT_NEAR(lowest, -15, 0.5);
}
