/*
 * Sends knives through multipliers and checks the split into three, the directions and lifetimes
 * of the results, and who is refused. Some tests let the physics carry a knife into the trigger;
 * others start it with Fly and call OnTriggerEnter themselves, which fixes the moment of the pass
 * for timing. The multiplier's knives list holds the passing knife first and its two copies after
 * it, and both this list and the multiplied flag keep a knife from being split again.
 */
#include <algorithm>
#include <cmath>
#include "game/HitObjectFixture.h"
#include "game/Multiplier.h"

using namespace engine;

namespace {

class MultiplierPass : public HitObjectFixture {
protected:
    Multiplier* MakeMultiplier(Vector3 position, Vector3 size = {4, 2, 0.3f}) {
        return Place<Multiplier>(*GameTemplates::MakeMultiplier(size), position);
    }
};

} // namespace

TEST_F(MultiplierPass, AKnifeBecomesThreeAtZeroAndThirtyDegreesInSceneAxes) {
    Multiplier* m = MakeMultiplier({0, 1.5f, 6});
    // The knife comes in at 8 degrees, so exits at -30, 0 and 30 show scene axes; angles relative
    // to the knife would be -22, 8 and 38.
    Knife* knife = MakeKnife({0, 1.5f, 0}, 8);
    knife->Fly(10);
    Seconds(0.3);
    ASSERT_EQ(KnivesAlive(), 3);
    // The checks below rely on the yaws coming in ascending order.
    const auto yaws = KnifeFlightYaws(*world);
    EXPECT_NEAR(yaws[0], -30, 0.1);
    EXPECT_NEAR(yaws[1], 0, 0.1);
    EXPECT_NEAR(yaws[2], 30, 0.1);
    for (Knife* k : world->FindObjectsOfType<Knife>()) {
        EXPECT_TRUE(k->multiplied);
        EXPECT_EQ(k->state, Knife::State::Flying);
        EXPECT_NEAR(k->transform().eulerAngles().x, 0, 1e-3);
        EXPECT_NEAR(k->transform().eulerAngles().z, 0, 1e-3);
    }
    EXPECT_NEAR(knife->transform().eulerAngles().y, 0, 1e-3) << "the passing knife leaves straight ahead";
    EXPECT_EQ(m->knives.size(), 3u);
    EXPECT_EQ(sounds->Count("Pok"), 1);
    EXPECT_TRUE(m->passEffect->isPlaying());
}

TEST_F(MultiplierPass, TheIncomingDirectionDoesNotMatter) {
    for (float yaw : {0.0f, 135.0f, -70.0f, 180.0f}) {
        SCOPED_TRACE(yaw);
        // The yaws are gathered from the whole world, so knives of the previous round would spoil
        // the count of three.
        for (Knife* k : world->FindObjectsOfType<Knife>()) world->DestroyImmediate(&k->gameObject());
        Multiplier* m = MakeMultiplier({0, 1.5f, 6});
        Knife* knife = MakeKnife({0, 1.5f, 6}, yaw);
        knife->Fly(4);
        m->OnTriggerEnter(*knife->collider);
        const auto yaws = KnifeFlightYaws(*world);
        ASSERT_EQ(yaws.size(), 3u);
        EXPECT_NEAR(yaws[0], -30, 0.1);
        EXPECT_NEAR(yaws[1], 0, 0.1);
        EXPECT_NEAR(yaws[2], 30, 0.1);
        for (Knife* k : world->FindObjectsOfType<Knife>()) EXPECT_NEAR(k->rigidBody->velocity().Magnitude(), 30, 1e-3);
    }
}

TEST_F(MultiplierPass, AMultipliedKnifeAndItsCopiesPassEveryMultiplierUnchanged) {
    Multiplier* first = MakeMultiplier({0, 1.5f, 6});
    // Copies leaving at 30 degrees are 6 * tan(30) = 3.5 units off centre after 6 more units. The
    // usual width of 4 reaches just 2 to each side and would miss them, hence 30.
    Multiplier* second = MakeMultiplier({0, 1.5f, 12}, {30, 2, 0.3f});
    MakeKnife()->Fly(10);
    Seconds(0.6);
    ASSERT_EQ(KnivesAlive(), 3) << "only the first multiplier made copies";
    EXPECT_EQ(sounds->Count("Pok"), 1);
    EXPECT_TRUE(second->knives.empty());
    EXPECT_FALSE(second->passEffect->isPlaying());
    for (Knife* k : world->FindObjectsOfType<Knife>()) {
        // Repeats the passes by hand, so the refusal does not depend on which knives the physics
        // brought into a trigger.
        first->OnTriggerEnter(*k->collider);
        second->OnTriggerEnter(*k->collider);
    }
    EXPECT_EQ(KnivesAlive(), 3);
    EXPECT_EQ(sounds->Count("Pok"), 1);
}

TEST_F(MultiplierPass, TheCopiesFlyForFourSecondsWhateverTheThrow) {
    // One throw shorter and one longer than 4 s, to show that the copies inherit neither.
    for (float throwDuration : {1.0f, 10.0f}) {
        SCOPED_TRACE(throwDuration);
        Multiplier* m = MakeMultiplier({0, 1.5f, 6});
        Knife* knife = MakeKnife({0, 1.5f, 6});
        knife->Fly(throwDuration);
        m->OnTriggerEnter(*knife->collider);
        // Skips the passing knife at the front. Refs let the test ask about copies that have since
        // been destroyed.
        std::vector<Ref<Knife>> copies(m->knives.begin() + 1, m->knives.end());
        ASSERT_EQ(copies.size(), 2u);
        Seconds(3.9);
        for (const auto& copy : copies) {
            ASSERT_TRUE(copy);
            EXPECT_GT(copy->speed, 0);
        }
        // Moves from 3.9 s to 4.05 s after the pass, across the moment of coming to rest; the next
        // step, to 4.55 s, crosses the removal.
        Seconds(0.15);
        for (const auto& copy : copies) EXPECT_FLOAT_EQ(copy->speed, 0) << "at rest 4 s after the pass";
        Seconds(0.5);
        for (const auto& copy : copies) EXPECT_FALSE(copy);
        world->DestroyImmediate(&m->gameObject());
    }
}

TEST_F(MultiplierPass, ThePassingKnifeGoesWithTheFirstOfItsTwoRemovals) {
    const struct {
        float throwDuration;
        // Both values fit the smaller of throw + 0.5 and 4.5: a 1 s throw ends at 1.5, while 10.5
        // for the long throw is cut to 4.5.
        double goneBy; // seconds after the pass
    } cases[] = {{1.0f, 1.5}, {10.0f, 4.5}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.throwDuration);
        Multiplier* m = MakeMultiplier({0, 1.5f, 6});
        Knife* knife = MakeKnife({0, 1.5f, 6});
        knife->Fly(c.throwDuration);
        m->OnTriggerEnter(*knife->collider);
        Ref<Knife> passing(knife);
        // Checks 0.05 s before and 0.05 s after the expected removal.
        Seconds(c.goneBy - 0.05);
        EXPECT_TRUE(passing);
        Seconds(0.1);
        EXPECT_FALSE(passing);
        // After the short throw the copies are still flying and must not reach the next round.
        for (Knife* k : world->FindObjectsOfType<Knife>()) world->DestroyImmediate(&k->gameObject());
        world->DestroyImmediate(&m->gameObject());
    }
}

TEST_F(MultiplierPass, TheListDropsDeadKnivesButNeverSplitsALiveOneTwice) {
    Multiplier* m = MakeMultiplier({0, 1.5f, 6});
    std::vector<Ref<Knife>> first;
    for (int round = 0; round < 5; ++round) {
        Knife* knife = MakeKnife({0, 1.5f, 6});
        knife->Fly(0.2f);
        m->OnTriggerEnter(*knife->collider);
        if (round == 0) first.assign(m->knives.begin(), m->knives.end());
        // Without dropping dead entries the list would grow by three a round, to 15.
        ASSERT_EQ(m->knives.size(), 3u) << "round " << round << ": the knives of earlier passes are gone";
        // Longer than the 4.5 s that a copy lasts, so the next round starts with no knives.
        Seconds(4.6);
        ASSERT_EQ(KnivesAlive(), 0);
    }
    for (const auto& k : first) EXPECT_FALSE(k);

    // A live knife already held is refused even without its flag.
    Knife* knife = MakeKnife({0, 1.5f, 6});
    knife->Fly(4);
    m->OnTriggerEnter(*knife->collider);
    ASSERT_EQ(KnivesAlive(), 3);
    // With the flags cleared, the list alone can refuse these knives.
    for (const auto& k : m->knives) k->multiplied = false;
    // Loops over a copy, because OnTriggerEnter may change the multiplier's own list during the
    // loop.
    for (const auto& k : std::vector<Ref<Knife>>(m->knives)) m->OnTriggerEnter(*k->collider);
    EXPECT_EQ(KnivesAlive(), 3);
    // Five rounds and the last accepted pass make six; the refused ones add no sound.
    EXPECT_EQ(sounds->Count("Pok"), 6);
}

TEST_F(MultiplierPass, OnlyAKnifeIsMultiplied) {
    Multiplier* m = MakeMultiplier({0, 1.5f, 6});
    // At 30 units per second it crosses the multiplier after 0.2 s, well within the half second
    // below.
    MakeStranger({0, 1.5f, 0}, {0, 0, 30});
    Seconds(0.5);
    EXPECT_TRUE(m->knives.empty());
    EXPECT_TRUE(sounds->plays.empty());
    // A tagged object without a Knife component is not a knife either.
    GameObject* impostor = GameObject::Create("Impostor");
    impostor->tag = "Player";
    m->OnTriggerEnter(*impostor->AddComponent<BoxCollider>());
    EXPECT_TRUE(m->knives.empty());
    EXPECT_TRUE(errors.empty());
}
