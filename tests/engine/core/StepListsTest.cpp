/*
 * Checks that the world calls each behaviour for just the steps its class overrides, in a fixed
 * order. The small classes below override different hooks, and each hook notes its object's name
 * in a journal shared through a global pointer. The fixture points that at its own list, so hooks
 * may run only between its set-up and tear-down. Tests create objects, run frames and compare the
 * whole journal, which catches missing, extra and misplaced calls alike.
 */
#include <string>
#include <vector>
#include "support/WorldFixture.h"
#include "tests/engine/core/LifecycleRecorder.h"

using namespace engine;

namespace {

std::vector<std::string>* journal = nullptr;

void Note(const Component& c, const char* hook) { journal->push_back(c.gameObject().name + ":" + hook); }

// Only a per-frame step.
class FrameOnly : public Behaviour {
public:
    void OnFrame() override { Note(*this, "frame"); }
};

// Its hooks come from a base between it and Behaviour.
class AfterFrameBase : public Behaviour {
public:
    void OnAfterFrame() override { Note(*this, "after"); }
};
// Overrides nothing itself, so comparing only its own members with the base would miss its step.
class InheritsAfterFrame : public AfterFrameBase {};

// Overrides kept private still run: the world calls them through the base.
class PrivateHooks : public Behaviour {
private:
    void OnFixedStep() override { Note(*this, "fixed"); }
    void OnQuit() override { Note(*this, "quit"); }
};

// No step at all; only its start is seen.
class StartOnly : public Behaviour {
public:
    void OnFirstFrame() override { Note(*this, "first"); }
};

class StepListsTest : public WorldFixture {
protected:
    void SetUp() override {
        WorldFixture::SetUp();
        journal = &calls;
    }
    void TearDown() override {
        // The world is torn down first, so a hook that runs during this still has a journal to
        // write to.
        WorldFixture::TearDown();
        journal = nullptr;
        LifecycleRecorder::defaultJournal = nullptr;
    }
    template <class T>
    T* Make(const std::string& name) {
        return GameObject::Create(name)->AddComponent<T>();
    }
    std::vector<std::string> calls;
};

} // namespace

TEST_F(StepListsTest, HooksAreKnownFromTheClassWhereverTheyAreDeclared) {
    EXPECT_EQ(Component::StepHooksOf<FrameOnly>(), Component::FRAME);
    EXPECT_EQ(Component::StepHooksOf<InheritsAfterFrame>(), Component::AFTER_FRAME);
    EXPECT_EQ(Component::StepHooksOf<PrivateHooks>(), Component::FIXED_STEP | Component::QUIT);
    // The first-frame call is not one of the step hooks, so a class with nothing else has an empty
    // set.
    EXPECT_EQ(Component::StepHooksOf<StartOnly>(), 0);
    EXPECT_EQ(Component::StepHooksOf<LifecycleRecorder>(), Component::ALL_STEP_HOOKS);
}

TEST_F(StepListsTest, EachPassCallsItsBehavioursInCreationOrderWhateverTheirKinds) {
    Make<InheritsAfterFrame>("a");
    Make<FrameOnly>("b");
    Make<PrivateHooks>("c");
    Make<StartOnly>("d");
    Make<FrameOnly>("e");
    Make<InheritsAfterFrame>("f");
    Frames(1);
    // Passes run one after another: fixed, first, frame, after. Within a pass creation order
    // holds, so b comes before e and a before f, although other kinds were created between them.
    EXPECT_EQ(calls, (std::vector<std::string>{"c:fixed", "d:first", "b:frame", "e:frame", "a:after", "f:after"}));
    calls.clear();
    world->Quit();
    EXPECT_EQ(calls, (std::vector<std::string>{"c:quit"}));
}

TEST_F(StepListsTest, ABehaviourCopiedWithItsObjectKeepsItsPasses) {
    GameObject* original = GameObject::Create("copy");
    original->AddComponent<FrameOnly>();
    original->AddComponent<InheritsAfterFrame>();
    // Original and copy share a name, so the original has to stay inactive; otherwise its calls
    // would appear as further "copy" entries.
    original->SetActive(false);
    GameObject* copy = world->Instantiate(*original);
    copy->SetActive(true);
    Frames(1);
    EXPECT_EQ(calls, (std::vector<std::string>{"copy:frame", "copy:after"}));
}

// Enough behaviours die that the lists are swept; those left keep their order
// and their steps, and newer ones come after them.
TEST_F(StepListsTest, SweepingTheDeadKeepsTheOrderOfTheLiving) {
    std::vector<GameObject*> objects;
    for (int i = 0; i < 40; ++i) objects.push_back(&Make<FrameOnly>("k" + std::to_string(i))->gameObject());
    Frames(1);
    // Keeps 1, 5, 9 and so on up to 37: 10 of the 40 live and 30 die.
    for (int i = 0; i < 40; ++i)
        if (i % 4 != 1) world->Destroy(objects[static_cast<std::size_t>(i)]);
    // Destroy takes effect as the frame runs, so the dead are gone before the late object is made.
    Frames(1);
    Make<FrameOnly>("late");
    calls.clear();
    // Two frames show that the order also holds from one frame to the next: 11 calls each, 22 in
    // all.
    Frames(2);
    std::vector<std::string> frame;
    for (int i = 1; i < 40; i += 4) frame.push_back("k" + std::to_string(i) + ":frame");
    frame.push_back("late:frame");
    std::vector<std::string> twice = frame;
    twice.insert(twice.end(), frame.begin(), frame.end());
    EXPECT_EQ(calls, twice);
}
