/*
 * Steps a world frame by frame and compares the exact sequence of hook calls that components write
 * into one shared journal. Make attaches a recorder whose entries read label:hook@frame; a test
 * builds its objects, clears the journal where setup entries would get in the way, runs frames and
 * compares strings. Since each entry carries its frame number, a hook that runs in the wrong frame
 * fails just like one that runs out of order. The default journal pointer is shared by all
 * recorders, so it must be set before a recorder is added and dropped at teardown.
 */
#include <algorithm>
#include <utility>
#include "support/RoutineOwner.h"
#include "support/WorldFixture.h"
#include "tests/engine/core/LifecycleRecorder.h"

using namespace engine;

namespace {

// Only the type is filled in; the remaining fields keep the defaults of InputEvent, which is
// enough for events that carry no position or target.
InputEvent Platform(InputEvent::Type type) {
    InputEvent e;
    e.type = type;
    return e;
}

class Lifecycle : public WorldFixture {
protected:
    void TearDown() override {
        WorldFixture::TearDown();
        // This pointer outlives the fixture, so it is cleared once the world is torn down;
        // otherwise the next test could start with a pointer to a destroyed vector.
        LifecycleRecorder::defaultJournal = nullptr;
    }
    LifecycleRecorder* Make(const std::string& label, GameObject* parent = nullptr) {
        // On an active object the creation and enable hooks run inside AddComponent, before
        // r->journal can be assigned, so the default must already point here or those two entries
        // would be lost.
        LifecycleRecorder::defaultJournal = &journal;
        GameObject* g = GameObject::Create(label, parent);
        auto* r = g->AddComponent<LifecycleRecorder>();
        r->journal = &journal;
        return r;
    }
    // Searching backwards from position 0 can match only at the very start, so this is a prefix
    // test. It is a plain text prefix: "t" would also keep the entries of a label such as "two".
    std::vector<std::string> Only(const std::string& prefix) const {
        std::vector<std::string> out;
        for (const auto& j : journal)
            if (j.rfind(prefix, 0) == 0) out.push_back(j);
        return out;
    }
    std::vector<std::string> journal;
};

// A component that adds another recorder while its per-frame step runs.
class Spawner : public Behaviour {
public:
    std::vector<std::string>* journal = nullptr;
    bool done = false;
    void OnFrame() override {
        if (done) return;
        // Set before the object is created, so later frames return early and exactly one recorder
        // is added.
        done = true;
        LifecycleRecorder::defaultJournal = journal;
        GameObject::Create("late", &gameObject())->AddComponent<LifecycleRecorder>();
    }
};

} // namespace

TEST_F(Lifecycle, OneFrameRunsTheHooksInFrameOrder) {
    Make("a");
    journal.clear();
    Frames(1);
    EXPECT_EQ(journal, (std::vector<std::string>{"a:fixed@1", "a:first@1", "a:frame@1", "a:after@1", "a:gui@1"}));
    journal.clear();
    Frames(1);
    // The second frame has the same order but no "first" entry, because that hook runs once,
    // between the fixed step and the first per-frame step.
    EXPECT_EQ(journal, (std::vector<std::string>{"a:fixed@2", "a:frame@2", "a:after@2", "a:gui@2"}));
}

TEST_F(Lifecycle, CreationAndEnableRunAtOnceOnAnActiveObject) {
    Make("a");
    EXPECT_EQ(journal, (std::vector<std::string>{"a:create@0", "a:enable@0"}));
}

TEST_F(Lifecycle, PerFrameWorkFollowsCreationOrder) {
    Make("first");
    Make("second");
    Make("third");
    journal.clear();
    Frames(1);
    std::vector<std::string> frames;
    for (const auto& j : journal)
        if (j.find(":frame@") != std::string::npos) frames.push_back(j);
    EXPECT_EQ(frames, (std::vector<std::string>{"first:frame@1", "second:frame@1", "third:frame@1"}));
}

TEST_F(Lifecycle, ComponentAddedDuringAFrameStartsAtTheNextFrame) {
    GameObject* g = GameObject::Create("spawner");
    g->AddComponent<Spawner>()->journal = &journal;
    Frames(1);
    // The recorder is born inside frame 1's per-frame step. The exact list shows that it gets
    // creation and enabling at once but none of frame 1's remaining steps, not even the
    // after-frame or gui one.
    EXPECT_EQ(Only("late"), (std::vector<std::string>{"late:create@1", "late:enable@1"}));
    Frames(1);
    auto late = Only("late");
    // Stops the test here if entries are missing, since the next lines index up to 3.
    ASSERT_GE(late.size(), 4u);
    EXPECT_EQ(late[2], "late:fixed@2");
    EXPECT_EQ(late[3], "late:first@2");
}

TEST_F(Lifecycle, InactiveObjectWaitsForActivationBeforeCreation) {
    GameObject* g = GameObject::Create("sleeper");
    g->SetActive(false);
    LifecycleRecorder::defaultJournal = &journal;
    // The label can still be set after AddComponent because no hook has run yet on the inactive
    // object; the later entries therefore begin with "s" and not with the object's name.
    g->AddComponent<LifecycleRecorder>()->label = "s";
    Frames(2);
    EXPECT_TRUE(journal.empty());
    g->SetActive(true);
    // Creation carries frame 2, the frame of activation, not frame 0 when the component was added.
    EXPECT_EQ(journal, (std::vector<std::string>{"s:create@2", "s:enable@2"}));
    g->SetActive(false);
    EXPECT_EQ(journal.back(), "s:disable@2");
    g->SetActive(true);
    // No frame has passed since the first activation, so a repeated creation would write the
    // identical text "s:create@2"; counting it is what reveals a second run.
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "s:create@2"), 1);
}

TEST_F(Lifecycle, DisabledBehaviourIsCreatedButNotStepped) {
    auto* r = Make("d");
    r->SetEnabled(false);
    EXPECT_EQ(journal.back(), "d:disable@0");
    journal.clear();
    Frames(2);
    EXPECT_TRUE(journal.empty());
    r->SetEnabled(true);
    Frames(1);
    // Enabling happens between frames and is logged at once with frame 2. The first-frame hook was
    // not used up by the two frames spent disabled and still runs in frame 3.
    EXPECT_EQ(Only("d"),
              (std::vector<std::string>{"d:enable@2", "d:fixed@3", "d:first@3", "d:frame@3", "d:after@3", "d:gui@3"}));
}

TEST_F(Lifecycle, DestroyWaitsForTheEndOfTheFrameWithNoStepsMeanwhileAndRunsOnce) {
    auto* r = Make("x");
    Ref<LifecycleRecorder> ref(r);
    Ref<GameObject> go(&r->gameObject());
    world->Destroy(&r->gameObject());
    // The repeated request must not lead to a second destruction; the exact journal below would
    // show a duplicate entry.
    world->Destroy(&r->gameObject());
    EXPECT_TRUE(ref.IsAlive()) << "destroy waits for the end of the frame";
    journal.clear();
    Frames(1);
    EXPECT_FALSE(ref.IsAlive());
    EXPECT_TRUE(go == nullptr);
    EXPECT_EQ(journal, (std::vector<std::string>{"x:disable@1", "x:destroyed@1"}))
        << "waiting for its destruction, it takes no fixed, first-frame, per-frame or after-frame step";
    Frames(1);
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "x:destroyed@1"), 1);
}

TEST_F(Lifecycle, DestructionAskedForInTheFrameStopsTheLaterStepsAtOnce) {
    enum class Asked { Component, Object, Parent };
    for (Asked asked : {Asked::Component, Asked::Object, Asked::Parent}) {
        SCOPED_TRACE(static_cast<int>(asked));
        GameObject* parent = GameObject::Create("parent");
        auto* killer = parent->AddComponent<RoutineOwner>();
        // Made after the killer, so in each frame the killer's per-frame step comes before the
        // target's and can still prevent it.
        auto* target = Make("t", parent);
        // Gets the target's first-frame hook out of the way, so that it cannot appear in the
        // journal compared below.
        Frames(1);
        killer->onFrame = [&, done = false]() mutable {
            // exchange returns the old value: false on the first call, which goes on to destroy,
            // and true on later ones, which leave. The lambda is mutable because it changes its
            // own captured flag.
            if (std::exchange(done, true)) return;
            if (asked == Asked::Component) world->Destroy(target);
            if (asked == Asked::Object) world->Destroy(&target->gameObject());
            if (asked == Asked::Parent) world->Destroy(parent);
        };
        journal.clear();
        // The world is kept across the three passes and each pass runs two frames, so the frame
        // under test is 2, then 4, then 6.
        const long long frame = world->time().frameCount + 1;
        Frames(1);
        const std::string at = "@" + std::to_string(frame);
        // Its fixed step came before the killer's per-frame step; it still draws this frame.
        EXPECT_EQ(Only("t"),
                  (std::vector<std::string>{"t:fixed" + at, "t:gui" + at, "t:disable" + at, "t:destroyed" + at}));
        // When the parent itself was asked for, it is already gone at the end of that frame and
        // the pointer must not be used again. Otherwise it is removed here, along with its killer,
        // before the next pass.
        if (asked != Asked::Parent) world->DestroyImmediate(parent);
    }
}

TEST_F(Lifecycle, DestroyImmediateRunsNowAndTakesTheChildren) {
    auto* parent = Make("p");
    auto* child = Make("c", &parent->gameObject());
    Ref<LifecycleRecorder> childRef(child);
    journal.clear();
    world->DestroyImmediate(&parent->gameObject());
    EXPECT_FALSE(childRef.IsAlive());
    // The whole tree is disabled first, parent before child, and only then destroyed in the same
    // order, so no destroyed hook runs while a relative is still enabled.
    EXPECT_EQ(journal, (std::vector<std::string>{"p:disable@0", "c:disable@0", "p:destroyed@0", "c:destroyed@0"}));
    Frames(1);
    EXPECT_EQ(journal.size(), 4u);
}

TEST_F(Lifecycle, DestroyingAComponentLeavesItsObject) {
    auto* r = Make("r");
    GameObject* g = &r->gameObject();
    world->DestroyImmediate(r);
    EXPECT_EQ(g->GetComponent<LifecycleRecorder>(), nullptr);
    EXPECT_EQ(journal.back(), "r:destroyed@0");
    world->Destroy(&g->transform());
    EXPECT_FALSE(errors.empty()) << "a transform cannot be destroyed";
}

TEST_F(Lifecycle, AThrowingHookIsLoggedAndTheFrameGoesOn) {
    auto* bad = Make("bad");
    bad->throwInFrame = true;
    Make("good");
    journal.clear();
    Frames(1);
    EXPECT_NE(std::find(journal.begin(), journal.end(), "good:frame@1"), journal.end());
    // The component that threw loses only the rest of that one hook: its own after-frame step
    // still runs in the same frame.
    EXPECT_NE(std::find(journal.begin(), journal.end(), "bad:after@1"), journal.end());
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0], "[bad] boom");
}

TEST_F(Lifecycle, FocusAndQuitReachActiveBehaviours) {
    Make("a");
    journal.clear();
    world->PushEvent(Platform(InputEvent::Type::FocusOut));
    // A second focus loss in a row reports nothing new: the hook runs once, so journal[1] is
    // already the focus-in entry.
    world->PushEvent(Platform(InputEvent::Type::FocusOut));
    world->PushEvent(Platform(InputEvent::Type::FocusIn));
    world->PushEvent(Platform(InputEvent::Type::Quit));
    Frames(1);
    EXPECT_EQ(journal[0], "a:focus-out@1");
    EXPECT_EQ(journal[1], "a:focus-in@1");
    EXPECT_EQ(journal[2], "a:quit@1");
    EXPECT_TRUE(world->quitRequested());
}

TEST_F(Lifecycle, FixedStepsFollowGameTime) {
    Make("f");
    // With game time standing still, three frames produce no fixed step at all.
    world->time().timeScale = 0;
    journal.clear();
    Frames(3);
    EXPECT_TRUE(Only("f:fixed").empty());
    world->time().timeScale = 2;
    journal.clear();
    Frames(1);
    // Normal speed gives one fixed step per frame, as the first test shows; at double speed one
    // frame covers twice the game time and so takes two.
    EXPECT_EQ(Only("f:fixed").size(), 2u);
}
