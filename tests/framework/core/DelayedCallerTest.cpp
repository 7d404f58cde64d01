/*
 * Tests scheduling of delayed callbacks and the registry through which they are cancelled. A call
 * belongs to a component or, when none is given, to the registry itself. The three flags are, in
 * order, killable, looping and ignoring the time scale. Tests schedule calls, cancel some by
 * owner, by callback or all together, step time, and compare counters and registry size.
 */
#include "framework/core/DelayedCaller.h"
#include "engine/tween/TweenManager.h"
#include "support/WorldFixture.h"

using namespace engine;
using Frameworks::Core::DelayedCaller;

namespace {

class Owner : public Behaviour {
public:
    int fired = 0;
    void Fire() { ++fired; }
};

class DelayedCalls : public WorldFixture {
protected:
    Owner* MakeOwner(const char* name) { return GameObject::Create(name)->AddComponent<Owner>(); }
};

} // namespace

TEST_F(DelayedCalls, KillEveryCancelsAllAndEmptiesTheRegistry) {
    int fired = 0;
    Owner* owner = MakeOwner("o");
    // The first delay is zero, so this also shows that such a call can still be cancelled after
    // scheduling.
    for (int i = 0; i < 4; ++i)
        DelayedCaller::DelayedCall(
            owner, 0.1f * i, [&] { ++fired; }, true, false, false);
    DelayedCaller::DelayedCall(
        0.2f, [&] { ++fired; }, true, false, false);
    // Four calls owned by the component and one owned by the registry.
    EXPECT_EQ(DelayedCaller::tweens().size(), 5u);
    DelayedCaller::KillEvery();
    EXPECT_TRUE(DelayedCaller::tweens().empty());
    Seconds(1);
    EXPECT_EQ(fired, 0);
}

TEST_F(DelayedCalls, KillOfCancelsEveryCallOfThatOwnerOnly) {
    Owner* knife = MakeOwner("knife");
    Owner* other = MakeOwner("other");
    int registryFired = 0;
    DelayedCaller::DelayedCall(knife, 0.5f, Callback<>::Bind(knife, &Owner::Fire), true, false, false);
    DelayedCaller::DelayedCall(knife, 0.6f, Callback<>::Bind(knife, &Owner::Fire), true, false, false);
    DelayedCaller::DelayedCall(other, 0.5f, Callback<>::Bind(other, &Owner::Fire), true, false, false);
    DelayedCaller::DelayedCall(
        0.5f, [&] { ++registryFired; }, true, false, false);
    DelayedCaller::KillOf(knife);
    // Four calls were recorded and two belonged to knife, which leaves two.
    EXPECT_EQ(DelayedCaller::tweens().size(), 2u);
    DelayedCaller::KillOf(knife); // nothing left for it: unchanged
    DelayedCaller::KillOf(other);
    EXPECT_EQ(DelayedCaller::tweens().size(), 1u) << "a registry-owned call survives KillOf of every component";
    Seconds(1);
    EXPECT_EQ(knife->fired, 0);
    EXPECT_EQ(other->fired, 0);
    EXPECT_EQ(registryFired, 1);
    // The remaining call has fired but keeps its entry, so the registry's size is not a count of
    // pending calls.
    EXPECT_EQ(DelayedCaller::tweens().size(), 1u) << "fired entries stay until cancelled";
}

TEST_F(DelayedCalls, KillByCallbackIdentity) {
    Owner* a = MakeOwner("a");
    Owner* b = MakeOwner("b");
    DelayedCaller::DelayedCall(a, 0.2f, Callback<>::Bind(a, &Owner::Fire), true, false, false);
    DelayedCaller::DelayedCall(0.2f, Callback<>::Bind(a, &Owner::Fire), true, false, false);
    DelayedCaller::DelayedCall(b, 0.2f, Callback<>::Bind(b, &Owner::Fire), true, false, false);
    // A freshly bound callback matches by its target and method. Both calls to a's Fire are
    // cancelled, the owned one and the registry's, while b's call has the same method on another
    // target and survives.
    DelayedCaller::Kill(Callback<>::Bind(a, &Owner::Fire));
    Seconds(0.5);
    EXPECT_EQ(a->fired, 0);
    EXPECT_EQ(b->fired, 1);
}

TEST_F(DelayedCalls, GameTimeWaitsForTheTimeScaleRealTimeDoesNot) {
    int game = 0, real = 0;
    world->time().timeScale = 0;
    DelayedCaller::DelayedCall(
        0.5f, [&] { ++game; }, true, false, false);
    DelayedCaller::DelayedCall(
        0.5f, [&] { ++real; }, true, false, true);
    // Half a second is 30 frames. Checking after 29 and after 31 leaves a frame of room for
    // rounding on either side.
    Frames(29);
    EXPECT_EQ(real, 0);
    Frames(2);
    EXPECT_EQ(real, 1);
    Frames(60);
    EXPECT_EQ(game, 0);
    world->time().timeScale = 1;
    // The stopped frames did not count towards the game-time call, so it needs its full half
    // second from here.
    Frames(31);
    EXPECT_EQ(game, 1);
}

TEST_F(DelayedCalls, NegativeDelayFiresAtTheNextUpdateAndLoopsRepeat) {
    int once = 0, loop = 0;
    DelayedCaller::DelayedCall(
        -3, [&] { ++once; }, true, false, false);
    DelayedCaller::DelayedCall(
        0.25f, [&] { ++loop; }, true, true, false);
    EXPECT_EQ(once, 0) << "never inside the scheduling call";
    Frames(1);
    EXPECT_EQ(once, 1);
    Seconds(1.01);
    // About 1.03 s have passed since scheduling, so the loop fired at 0.25, 0.5, 0.75 and 1 s; the
    // fifth would come at 1.25 s.
    EXPECT_EQ(loop, 4);
    DelayedCaller::KillEvery();
    Seconds(1);
    EXPECT_EQ(loop, 4);
}

TEST_F(DelayedCalls, UnkillableCallsAreNotRecorded) {
    int fired = 0;
    DelayedCaller::DelayedCall(
        0.1f, [&] { ++fired; }, false, false, false);
    EXPECT_TRUE(DelayedCaller::tweens().empty());
    // The call is not in the registry, so even this cannot reach it and it still fires.
    DelayedCaller::KillEvery();
    Seconds(0.2);
    EXPECT_EQ(fired, 1);
}

TEST_F(DelayedCalls, NamedOptionsActAsTheFlagsInTheirOrder) {
    struct Case {
        const char* name;
        DelayedCaller::Options options;
        int recorded; // registry entries the call leaves
        int firedAfterOneSecond; // 0.3 s calls, game time stopped
    };
    // Game time is stopped while these run, so calls that follow it do not fire. The looping
    // real-time one fires at 0.3, 0.6 and 0.9 s within the 60 frames.
    const Case cases[] = {
        {"defaults", {}, 1, 0},
        {"not killable", {.killable = false}, 0, 0},
        {"looping in real time", {.isLoop = true, .ignoreTimeScale = true}, 1, 3},
        {"once in real time", {.ignoreTimeScale = true}, 1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        int byOptions = 0, byFlags = 0;
        DelayedCaller::DelayedCall(
            0.3f, [&] { ++byOptions; }, c.options);
        // The size is read between the two calls, so the entry made by the named options is
        // counted apart from the one made by the flags.
        const std::size_t afterOptions = DelayedCaller::tweens().size();
        DelayedCaller::DelayedCall(
            0.3f, [&] { ++byFlags; }, c.options.killable, c.options.isLoop, c.options.ignoreTimeScale);
        EXPECT_EQ(afterOptions, static_cast<std::size_t>(c.recorded));
        EXPECT_EQ(DelayedCaller::tweens().size(), static_cast<std::size_t>(2 * c.recorded));
        world->time().timeScale = 0;
        Frames(60);
        EXPECT_EQ(byOptions, c.firedAfterOneSecond);
        EXPECT_EQ(byFlags, c.firedAfterOneSecond);
        // KillEvery cannot reach the unkillable calls, so their tweens are ended directly; their
        // callbacks refer to counters local to this pass. KillEvery then empties the registry, so
        // the next case counts from zero.
        world->tweens().KillAll();
        DelayedCaller::KillEvery();
        world->time().timeScale = 1;
    }
}

TEST_F(DelayedCalls, DestroyLaterDestroysByGameTimeLeavesAGoneTargetAloneAndDiesWithItsOwner) {
    Owner* owner = MakeOwner("owner");
    GameObject* piece = GameObject::Create("piece");
    GameObject* early = GameObject::Create("early");
    GameObject* kept = GameObject::Create("kept");
    // The references report whether an object still exists, which the raw pointers cannot do after
    // it has been destroyed.
    const Ref<GameObject> pieceRef(piece), earlyRef(early), keptRef(kept);
    DelayedCaller::DestroyLater(owner, 0.5f, *piece);
    DelayedCaller::DestroyLater(owner, 0.5f, *early);
    Owner* other = MakeOwner("other");
    DelayedCaller::DestroyLater(other, 0.5f, *kept);
    // Destroyed ahead of its scheduled time, so the pending call later finds its target already
    // gone.
    DestroyImmediate(early);
    DelayedCaller::KillOf(other);
    Seconds(0.3f);
    EXPECT_TRUE(pieceRef.Get()) << "not yet";
    Seconds(0.5f);
    EXPECT_FALSE(pieceRef.Get());
    EXPECT_FALSE(earlyRef.Get());
    EXPECT_TRUE(keptRef.Get()) << "its owner's calls were killed";
}
