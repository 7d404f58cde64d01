/*
 * Checks the handles, an index with a generation, that objects, tweens and routines use to name
 * occupants of their pools. The static asserts pin each pool's handle to one template with its own
 * tag type, and one test covers the handle's own rules. The other drives all three pools through
 * the same steps: make, free, look up the old handle, make again.
 */
#include <cstdint>
#include <functional>
#include <limits>
#include <string>
#include <type_traits>
#include "engine/core/Handle.h"
#include "engine/routine/RoutineScheduler.h"
#include "engine/routine/WaitInstruction.h"
#include "engine/tween/TweenManager.h"
#include "support/RoutineOwner.h"
#include "support/WorldFixture.h"

using namespace engine;

namespace {

class HandleTest : public WorldFixture {};

// Waits for the next frame, and the test runs none, so a started routine stays alive until
// StopRoutine ends it.
Routine OneFrame() { co_await NextFrame{}; }

// What a test needs of one pool: make an occupant, free it, tell whether a handle still names it.
struct Pool {
    std::string name;
    std::function<std::pair<std::uint32_t, std::uint32_t>()> make; // index and generation
    // Besides freeing the occupant, each pool's version keeps its handle for oldAlive to look up.
    std::function<void()> free;
    std::function<bool()> oldAlive;
};

} // namespace

static_assert(std::is_same_v<ObjectHandle, Handle<Object>>);
static_assert(std::is_same_v<RoutineHandle, Handle<Routine>>);
static_assert(std::is_same_v<decltype(TweenId::handle), Handle<Tween>>);
static_assert(!std::is_same_v<ObjectHandle, RoutineHandle>, "handles of different pools never mix");

TEST(HandleRules, IndexZeroIsNullAndGenerationsNeverReturnToZero) {
    using H = Handle<struct AnyPool>;
    EXPECT_TRUE(H{}.IsNull());
    EXPECT_TRUE((H{0, 7}.IsNull())) << "null is the index alone";
    // Slots count from 0, but index 0 means null, so slot 0 has to be stored under another index,
    // which Slot() turns back into 0.
    const H first = H::OfSlot(0, H::FIRST_GENERATION);
    EXPECT_FALSE(first.IsNull());
    EXPECT_EQ(first.Slot(), 0u);
    EXPECT_EQ(H::NextGeneration(H::FIRST_GENERATION), 2u);
    // Counting on from the largest value would wrap to 0; it goes back to the first generation, 1,
    // instead.
    EXPECT_EQ(H::NextGeneration(std::numeric_limits<std::uint32_t>::max()), H::FIRST_GENERATION);
    // The generation is part of the hash, so an old and a new handle to slot 3 differ.
    EXPECT_NE(std::hash<H>()(H::OfSlot(3, 1)), std::hash<H>()(H::OfSlot(3, 2)));
}

TEST_F(HandleTest, EveryPoolReusesAFreedSlotUnderItsNextGenerationAndTheOldHandleGoesStale) {
    GameObject* object = nullptr;
    ObjectHandle oldObject;
    Tween tween, oldTween;
    auto* owner = GameObject::Create("Owner")->AddComponent<RoutineOwner>();
    RoutineHandle routine, oldRoutine;
    const Pool pools[] = {
        {"objects",
         [&] {
             object = GameObject::Create("O");
             return std::pair{object->Handle().index, object->Handle().generation};
         },
         [&] {
             // Read before the destruction, since the object may not be touched afterwards.
             oldObject = object->Handle();
             world->DestroyImmediate(object);
         },
         [&] { return Object::Resolve(oldObject) != nullptr; }},
        {"tweens",
         [&] {
             tween = world->tweens().DelayedCall(1, [] {});
             return std::pair{tween.Id().handle.index, tween.Id().handle.generation};
         },
         [&] {
             // A copy keeps naming the old tween after the next make assigns a new one to tween.
             oldTween = tween;
             tween.Kill();
         },
         [&] { return oldTween.IsActive(); }},
        {"routines",
         [&] {
             routine = world->routines().StartRoutine(*owner, OneFrame());
             return std::pair{routine.index, routine.generation};
         },
         [&] {
             oldRoutine = routine;
             world->routines().StopRoutine(routine);
         },
         [&] { return world->routines().IsRunning(oldRoutine); }},
    };
    for (const Pool& pool : pools) {
        SCOPED_TRACE(pool.name);
        const auto [index, generation] = pool.make();
        EXPECT_NE(index, 0u) << "a live occupant never has the null index";
        EXPECT_GE(generation, 1u);
        pool.free();
        EXPECT_FALSE(pool.oldAlive());
        // Nothing else is made between the free and this call, so the slot just freed is the one
        // handed out. If it was freed at generation 1, it comes back at 2.
        const auto [nextIndex, nextGeneration] = pool.make();
        EXPECT_EQ(nextIndex, index) << "the freed slot is reused";
        EXPECT_EQ(nextGeneration, Handle<Object>::NextGeneration(generation));
        // Asked again now that the slot is occupied: a check of the index alone would take the new
        // occupant for the old one.
        EXPECT_FALSE(pool.oldAlive()) << "the old handle never names the next occupant";
    }
}
