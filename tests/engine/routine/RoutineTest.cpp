/*
 * Checks one routine awaiting another Routine object directly, without a scheduler handle. The
 * parent stays suspended while its child runs, the child's end or exception passes to the parent
 * in the same resumption, and a Routine can be run once. Marks in the journal show the order and
 * frame of the steps.
 */
#include <gtest/gtest.h>
#include <stdexcept>
#include <string>
#include <vector>
#include "RoutineFixture.h"

using namespace engine;
using Lines = std::vector<std::string>;

namespace {

class RoutineTest : public RoutineFixture {};

Routine Child(Journal* j, std::string name, int frames) {
    j->Mark(name + ":begin");
    for (int i = 0; i < frames; ++i) co_await NextFrame{};
    j->Mark(name + ":end");
}

Routine Parent(Journal* j, int childFrames) {
    j->Mark("p:begin");
    co_await Child(j, "c", childFrames);
    j->Mark("p:end");
}

Routine Grandparent(Journal* j, int childFrames) {
    co_await Parent(j, childFrames);
    j->Mark("g:end");
}

Routine TimedChild(Journal* j) {
    co_await WaitForSeconds{0.1f};
    j->Mark("child");
}

Routine TimedParent(Journal* j) {
    co_await TimedChild(j);
    j->Mark("parent");
    // co_yield hands over a wait just as co_await does.
    co_yield WaitForSeconds{0.1f};
    j->Mark("parent:end");
}

Routine Thrower(Journal* j) {
    j->Mark("thrower");
    co_await NextFrame{};
    throw std::runtime_error("child failed");
}

Routine Catcher(Journal* j) {
    std::string caught;
    try {
        co_await Thrower(j);
    } catch (const std::exception& e) {
        caught = e.what();
    }
    // co_await is not allowed inside a catch handler, so the text is carried out and the wait
    // comes after it.
    j->Mark("caught " + caught);
    co_await NextFrame{};
    j->Mark("catcher:end");
}

Routine LetsItThrough(Journal* j) {
    co_await Thrower(j);
    j->Mark("never");
}

Routine AwaitsTwice(Journal* j) {
    Routine once = Child(j, "c", 0);
    co_await once;
    j->Mark("first");
    co_await once;
    j->Mark("second");
}

// Takes a pointer so that the caller keeps the Routine and can look at its state afterwards.
Routine AwaitsGiven(Routine* given) { co_await *given; }

} // namespace

struct NestCase {
    int childFrames;
    Lines expected;
};

class RoutineNesting : public RoutineFixture, public ::testing::WithParamInterface<NestCase> {};

TEST_P(RoutineNesting, TheParentContinuesInTheResumptionItsChildEnds) {
    const RoutineHandle h = Start(Grandparent(&journal, GetParam().childFrames));
    Frames(4);
    EXPECT_EQ(journal.lines, GetParam().expected);
    EXPECT_FALSE(routines().IsRunning(h));
}

// With 0 child frames nothing suspends, so the whole chain ends inside Start; with 2, child,
// parent and grandparent end together in frame 2.
INSTANTIATE_TEST_SUITE_P(Children, RoutineNesting,
                         ::testing::Values(NestCase{0, {"p:begin@0", "c:begin@0", "c:end@0", "p:end@0", "g:end@0"}},
                                           NestCase{2, {"p:begin@0", "c:begin@0", "c:end@2", "p:end@2", "g:end@2"}}));

// The parent's 0.1 s is counted from frame 6, where the child ends: 6 + 6 = 12.
TEST_F(RoutineTest, NestedTimedWaitsFollowOneAnotherWithoutAnEmptyFrame) {
    Start(TimedParent(&journal));
    Frames(15);
    EXPECT_EQ(journal.lines, (Lines{"child@6", "parent@6", "parent:end@12"}));
}

TEST_F(RoutineTest, AChildsExceptionReachesTheAwaitingParent) {
    Start(Catcher(&journal));
    Start(LetsItThrough(&journal));
    Frames(3);
    EXPECT_EQ(journal.lines, (Lines{"thrower@0", "thrower@0", "caught child failed@1", "catcher:end@2"}));
    // Both throwers fail, but one is caught by its parent, so a single error is logged.
    EXPECT_EQ(errors, (Lines{"child failed"}));
    EXPECT_EQ(routines().Count(), 0u);
}

TEST_F(RoutineTest, RunningARoutineASecondTimeIsReportedAsAnError) {
    Start(AwaitsTwice(&journal));
    EXPECT_EQ(journal.lines, (Lines{"c:begin@0", "c:end@0", "first@0"}));
    EXPECT_EQ(errors, (Lines{"[Routine] Restarting a routine is not supported"}));

    Routine given = Child(&journal, "given", 0);
    Start(AwaitsGiven(&given));
    EXPECT_TRUE(given.IsDone());
    // given was run by another routine and is done, so it cannot be started again.
    EXPECT_THROW(Start(std::move(given)), std::logic_error);
}

TEST_F(RoutineTest, ARoutineThatIsNeverStartedNeverRuns) {
    {
        Routine unused = Child(&journal, "unused", 1);
        EXPECT_TRUE(unused.IsValid());
        EXPECT_FALSE(unused.IsStarted());
    }
    Frames(2);
    EXPECT_TRUE(journal.lines.empty());
}
