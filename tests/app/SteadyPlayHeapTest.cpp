// Once a level has started, play takes no heap: throwing a knife, its
// flight, its rebounds off still and moving walls (with their sound and
// sparks), the targets it breaks (their bursts and sounds, and the pieces
// that fly off), the coin it collects. Heap calls are counted at the C
// allocator (every malloc, calloc, realloc and aligned allocation, from our
// code and the libraries alike). Only the frames in which the controller
// takes the next knife into the hand are left out: that copies the knife
// template.
#include <gtest/gtest.h>
#include <cmath>
#include "bench/support/AllocationCounter.h"
#include "bench/support/PlaySession.h"
#include "engine/physics/Rigidbody.h"
#include "game/CoinItem.h"
#include "game/Target.h"

namespace {

// Two walls the knives rebound from (one sliding), targets of every kind
// behind and between them, a coin, and an apple out of reach so the level
// never ends.
LevelData Range() {
    LevelData level;
    level.name = "heap";
    level.knifeCount = 1000;
    level.knifeDuration = 4;
    auto add = [&level](const char* type, engine::Vector3 at) -> LevelObjectData& {
        return PlaySession::AddObject(level, type, at);
    };
    LevelObjectData& left = add("Obstacle", {-5, 1.5f, 9});
    left.rotation = {0, -50, 0};
    left.size = engine::Vector3{6, 2, 0.5f};
    LevelObjectData& right = add("Obstacle", {5, 1.5f, 12});
    right.rotation = {0, 40, 0};
    right.size = engine::Vector3{6, 2, 0.5f};
    right.moving = true;
    right.movingOffset = 2;
    right.movingDuration = 1.5f;
    const char* kinds[] = {"Apple", "Carrot", "SodaCan", "Baloon"};
    for (int i = 0; i < 12; ++i) add(kinds[i % 4], {-5.5f + static_cast<float>(i), 1.5f, 18.0f + (i % 2) * 3.0f});
    add("CoinItem", {0, 1.5f, 6});
    add("Apple", {0, 60, 20});
    return level;
}

} // namespace

TEST(SteadyPlayHeap, ThrowsFlightsReboundsHitsAndTheirSoundsAndBurstsTakeNoHeap) {
    PlaySession session({Range()});
    ASSERT_TRUE(session.StartLevel());
    int cleared = 0, coins = 0;
    Target::Events::OnTargetClear.Add([&cleared](Target*) { ++cleared; });
    CoinItem::Events::OnReceive.Add([&coins](CoinItem*) { ++coins; });
    std::size_t heapCalls = 0;
    int rebounds = 0;
    const float yaws[] = {0, 18, -18, 30, -30, 9, -9, 24, -24, 4, -13, 13};
    for (float yaw : yaws) {
        // Taking the next knife into the hand copies the knife template: left out.
        for (int guard = 0; !session.HoldingReady() && guard < 600; ++guard) session.Step();
        ASSERT_TRUE(session.HoldingReady());
        const engine::Ref<Knife> knife(session.HeldKnife());
        const std::size_t before = AllocationCount();
        // A debugger breaking on WatchedHeapCall sees who takes the heap here.
        WatchHeapCalls(true);
        session.AimAndThrow(yaw);
        float heading = yaw;
        for (int guard = 0; session.FlyingKnives() > 0 && guard < 600; ++guard) {
            session.Step();
            if (const Knife* k = knife.Get(); k && k->rigidBody.Get()) {
                const engine::Vector3 v = k->rigidBody->velocity();
                if (v.SqrMagnitude() > 1) {
                    const float now = std::atan2(v.x, v.z) * 57.2958f;
                    if (std::fabs(now - heading) > 5) ++rebounds;
                    heading = now;
                }
            }
        }
        WatchHeapCalls(false);
        heapCalls += AllocationCount() - before;
    }
    EXPECT_EQ(heapCalls, 0u) << "heap calls in the throws and flights";
    // The play went through what it is meant to cover.
    EXPECT_GE(rebounds, 4);
    EXPECT_GE(cleared, 4);
    EXPECT_GE(coins, 1);
}
