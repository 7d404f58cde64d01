#include "engine/core/SystemHolder.h"
#include <gtest/gtest.h>
#include <memory>
#include "support/WorldFixture.h"

using engine::SystemHolder;

namespace {

// Counts the frames it is drawn in, and says when it is gone.
class CountingSystem : public engine::FrameSystem {
public:
    CountingSystem(int& draws, bool& gone) : _draws(draws), _gone(gone) {}
    ~CountingSystem() override { _gone = true; }
    void OnDraw() override { ++_draws; }

private:
    int& _draws;
    bool& _gone;
};

class SystemHolderTest : public WorldFixture {
protected:
    engine::Ref<SystemHolder> Install(engine::World& w) {
        return SystemHolder::Install(w, "Counting", std::make_unique<CountingSystem>(draws, gone));
    }
    int draws = 0;
    bool gone = false;
};

TEST_F(SystemHolderTest, TheSystemRunsInItsWorldsFramesUntilRemoved) {
    engine::Ref<SystemHolder> holder = Install(*world);
    ASSERT_TRUE(holder);
    Frames(3);
    EXPECT_EQ(draws, 3);
    SystemHolder::Remove(holder);
    EXPECT_FALSE(holder);
    EXPECT_TRUE(gone);
    Frames(2);
    EXPECT_EQ(draws, 3);
    // Removing again (a stale or empty holder) does nothing.
    SystemHolder::Remove(holder);
}

TEST_F(SystemHolderTest, TheSystemGoesWithItsWorld) {
    engine::Ref<SystemHolder> holder = Install(*world);
    Frames(1);
    world.reset();
    EXPECT_TRUE(gone);
    EXPECT_FALSE(holder);
}

TEST_F(SystemHolderTest, OnlyTheCurrentWorldTakesASystem) {
    engine::World other;
    // The newest world is the current one; the fixture's is not any more.
    EXPECT_FALSE(Install(*world));
    EXPECT_TRUE(gone);
    EXPECT_FALSE(errors.empty());
    gone = false;
    EXPECT_TRUE(Install(other));
}

} // namespace
