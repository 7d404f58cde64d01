#include "app/WallWatcher.h"
#include <gtest/gtest.h>
#include "app/LevelFile.h"
#include "game/Obstacle.h"
#include "support/ThrowRange.h"
#include "support/WorldFixture.h"

namespace {

class WallWatcherWorld : public WorldFixture {
protected:
    static LevelData Door() {
        return LevelFile::Parse(R"({"objects": [{"type": "Apple", "position": [0, 1.5, 12]},
            {"type": "Obstacle", "position": [-4, 1.5, 7], "size": [3, 2, 0.5], "moving": true,
             "movingOffset": 8, "movingDuration": 1.5}]})",
                                "door.json")
            .Value();
    }
    Obstacle& Wall() { return *world->FindObjectsOfType<Obstacle>().at(0); }
};

} // namespace

TEST_F(WallWatcherWorld, TellsWhereASlidingWallIsInItsCycleOutAndBack) {
    ThrowRange range(Door());
    int frames = 1; // the range's first frame started the slide
    // Out over 90 frames, back over the next 90: the same place on the way
    // out and on the way back is told apart by the way the wall went.
    for (int at : {20, 60, 120, 150}) {
        range.Frames(at - frames);
        frames = at;
        float startX = 0, phase = 0;
        ASSERT_TRUE(range.walls.Find(Wall(), startX, phase));
        EXPECT_FLOAT_EQ(startX, -4) << "from the level's template, wherever the wall is now";
        EXPECT_NEAR(phase, static_cast<float>(at) / 60, 1.5f / 60) << "after " << at << " frames";
    }
}

TEST_F(WallWatcherWorld, TheModelMovesTheWallAsTheGameDoes) {
    ThrowRange range(Door());
    for (int start : {10, 70, 50}) {
        range.Frames(start);
        const FlightModel model = range.Model(1);
        ASSERT_EQ(model.walls.size(), 1u);
        for (int step = 0; step < 120; step += 7) {
            // The model's step 0 is where the wall stands now.
            const float predicted = -4 + model.WallShift(model.walls[0], step);
            EXPECT_NEAR(Wall().transform().position().x, predicted, 0.02f) << start << " + " << step;
            range.Frames(7);
        }
    }
}
