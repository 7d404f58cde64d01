/*
 * Checks loading scenes by name, in the background and at once. The fixture registers a scene
 * whose builder makes two recorders, and these write each lifecycle call with its frame number
 * into a shared journal. A load is requested first and takes effect as frames run, so the tests
 * step frames and then read the journal, the operation's progress or the logged errors.
 */
#include "support/WorldFixture.h"
#include "tests/engine/core/LifecycleRecorder.h"

using namespace engine;

namespace {

class SceneManagerTest : public WorldFixture {
protected:
    void SetUp() override {
        WorldFixture::SetUp();
        world->RegisterScene("Main", [this](Scene&) {
            for (const char* label : {"m1", "m2"}) {
                auto* r = GameObject::Create(label)->AddComponent<LifecycleRecorder>();
                r->journal = &journal;
                r->label = label;
            }
            // Nothing is created while the scene is being built.
            built = journal.empty();
        });
    }
    std::vector<std::string> journal, old;
    bool built = false;
};

} // namespace

TEST_F(SceneManagerTest, BackgroundLoadHoldsAtNineTenthsUntilAllowed) {
    auto op = world->LoadSceneAsync("Main");
    ASSERT_TRUE(op);
    // Must be set before frames run, or the scene would activate by itself once loaded.
    op->allowSceneActivation = false;
    // Far more frames than the load needs. Activation then falls in the next frame, the 31st,
    // which is why the journal entries end in @31.
    Frames(30);
    EXPECT_FLOAT_EQ(op->progress(), 0.9f);
    EXPECT_FALSE(op->isDone());
    EXPECT_TRUE(journal.empty());
    int completed = 0;
    op->completed.Add([&] { ++completed; });
    op->allowSceneActivation = true;
    Frames(1);
    EXPECT_TRUE(op->isDone());
    EXPECT_FLOAT_EQ(op->progress(), 1.0f);
    EXPECT_EQ(completed, 1);
    EXPECT_TRUE(built);
    // All creation steps of the scene run together, before any first-frame step.
    EXPECT_EQ(journal, (std::vector<std::string>{"m1:create@31", "m1:enable@31", "m2:create@31", "m2:enable@31"}));
    Frames(1);
    // Entries 0 to 3 are the creation steps checked above, so the first full frame starts at 4.
    EXPECT_EQ(journal[4], "m1:fixed@32");
    EXPECT_EQ(journal[5], "m2:fixed@32");
    EXPECT_EQ(journal[6], "m1:first@32");
    EXPECT_EQ(world->activeScene()->name(), "Main");
}

TEST_F(SceneManagerTest, ProgressRisesOverFramesBeforeActivation) {
    auto op = world->LoadSceneAsync("Main");
    std::vector<float> seen;
    // The limit of 8 frames ends the loop even if the load never finishes.
    for (int i = 0; i < 8 && !op->isDone(); ++i) {
        seen.push_back(op->progress());
        Frames(1);
    }
    EXPECT_TRUE(op->isDone());
    EXPECT_TRUE(std::is_sorted(seen.begin(), seen.end()));
    EXPECT_LT(seen.front(), 0.9f);
}

TEST_F(SceneManagerTest, SingleLoadReplacesScenesButKeepsPersistentObjects) {
    auto* keep = GameObject::Create("keep")->AddComponent<LifecycleRecorder>();
    keep->journal = &old;
    keep->label = "keep";
    world->MarkPersistent(keep->gameObject());
    auto* lose = GameObject::Create("lose")->AddComponent<LifecycleRecorder>();
    lose->journal = &old;
    lose->label = "lose";
    // The raw pointers may dangle after the load; the references can still be asked whether their
    // objects live.
    Ref<LifecycleRecorder> keepRef(keep), loseRef(lose);
    world->LoadScene("Main");
    Frames(1);
    EXPECT_TRUE(keepRef.IsAlive());
    EXPECT_FALSE(loseRef.IsAlive());
    EXPECT_NE(std::find(old.begin(), old.end(), "lose:destroyed@1"), old.end());
    // The persistent recorder plus the two the scene builds.
    EXPECT_EQ(world->FindObjectsOfType<LifecycleRecorder>().size(), 3u);
}

TEST_F(SceneManagerTest, UnknownSceneIsAnErrorNotACrash) {
    EXPECT_EQ(world->LoadSceneAsync("Nope"), nullptr);
    world->LoadScene("Nope");
    Frames(1);
    // One error from each kind of load.
    EXPECT_EQ(errors.size(), 2u);
}
