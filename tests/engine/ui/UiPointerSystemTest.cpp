/*
 * Feeds scripted down, move and up events to the pointer system and checks which UI object catches
 * them and which handlers hear of it. The fixture stacks images around one centre, (540, 1170), so
 * a single point probes the draw order and small offsets pick out the lower layers. Recorder
 * components append to one shared log, which the tests compare as a whole, so a missing, extra or
 * misplaced notification fails alike. A pushed event is only queued: a frame has to run before the
 * log shows its effect, whereas a raycast answers at once.
 */
#include <gtest/gtest.h>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>
#include "support/CanvasFixture.h"
#include "engine/input/InputEvent.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/IPointerDownHandler.h"
#include "engine/ui/IPointerExitHandler.h"
#include "engine/ui/IPointerUpHandler.h"
#include "engine/ui/UiPointerSystem.h"

using namespace engine;

namespace {

// Writes "<object> down|up|exit" for every notification it receives.
class Recorder : public Behaviour, public IPointerDownHandler, public IPointerUpHandler, public IPointerExitHandler {
public:
    std::vector<std::string>* log = nullptr;
    std::function<void()> onDown;
    // Copy of the newest event data, so a test can inspect it after the frame that delivered it.
    PointerEventData last;

    void OnPointerDown(const PointerEventData& d) override {
        Note("down", d);
        // Runs after the note is written, so a callback that throws, destroys the object or hides
        // it still leaves its "down" in the log.
        if (onDown) onDown();
    }
    void OnPointerUp(const PointerEventData& d) override { Note("up", d); }
    void OnPointerExit(const PointerEventData& d) override { Note("exit", d); }

private:
    void Note(const char* what, const PointerEventData& d) {
        last = d;
        if (log) log->push_back(gameObject().name + " " + what);
    }
};

class UiPointerSystemTest : public CanvasFixture {
protected:
    void SetUp() override {
        CanvasFixture::SetUp();
        canvas = MakeCanvas("Canvas");
        // All three share a centre. Front reaches 100 to each side and Child 25, so 150 off centre
        // only Back (200) is left, and 250 off along y is past Back too.
        back = MakeImage("Back", canvas, Centered({400, 400}));
        child = MakeImage("Child", back, Centered({50, 50}));
        front = MakeImage("Front", canvas, Centered({200, 200}));
    }
    // Needs a pointer system in the world by the end of SetUp; no test creates one before calling
    // this.
    UiPointerSystem& System() { return *UiPointerSystem::Find(*world); }
    std::string HitAt(float x, float y) {
        GameObject* g = System().Raycast({x, y});
        return g ? g->name : "nothing";
    }
    // Each call adds a further Recorder, even to an object that has one already, and all of them
    // write to the same log.
    Recorder* Record(GameObject* g) {
        auto* r = g->AddComponent<Recorder>();
        r->log = &log;
        return r;
    }
    // Only queues the event. Down, MoveTo and Up each run one frame after it, so successive
    // positions are handled as separate steps.
    void Push(InputEvent::Type type, float x = 0, float y = 0) { world->PushEvent(InputEvent{0, type, x, y, {}}); }
    void Down(float x, float y) {
        Push(InputEvent::Type::Down, x, y);
        Frames(1);
    }
    void MoveTo(float x, float y) {
        Push(InputEvent::Type::Move, x, y);
        Frames(1);
    }
    void Up(float x, float y) {
        Push(InputEvent::Type::Up, x, y);
        Frames(1);
    }

    GameObject *canvas = nullptr, *back = nullptr, *child = nullptr, *front = nullptr;
    std::vector<std::string> log;
};

TEST_F(UiPointerSystemTest, TheTopmostElementFollowsHierarchyThenCanvasOrder) {
    EXPECT_EQ(HitAt(540, 1170), "Front") << "a later sibling covers an earlier sibling's children";
    EXPECT_EQ(HitAt(540 + 150, 1170), "Back");
    EXPECT_EQ(HitAt(540 + 150, 1170 + 250), "nothing");
    front->SetActive(false);
    EXPECT_EQ(HitAt(540, 1170), "Child") << "children draw over their parent";

    // The sheet is the newest object and covers the probe point, yet with order -1 it loses to
    // Child: sorting order outranks creation order.
    GameObject* overlay = MakeCanvas("Overlay", -1);
    MakeImage("Sheet", overlay, Stretch());
    EXPECT_EQ(HitAt(540, 1170), "Child") << "a lower sorting order draws below";
    // No frame runs before the next raycast, so a changed order has to count immediately.
    overlay->GetComponent<Canvas>()->sortingOrder = 1;
    EXPECT_EQ(HitAt(540, 1170), "Sheet");
    overlay->GetComponent<Canvas>()->SetEnabled(false);
    EXPECT_EQ(HitAt(540, 1170), "Child") << "a disabled canvas catches nothing";
}

// One row of the table below. Child lies right under Front at the centre, so an expected "Child"
// means that Front let the point through.
struct CatchCase {
    const char* what;
    // A plain function pointer, so the lambdas in the table cannot capture and must reach
    // everything through their argument.
    void (*setup)(GameObject* front);
    const char* expected; // the hit at the centre
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// CatchCase.
void PrintTo(const CatchCase& c, std::ostream* os) { *os << c.what; }

class UiPointerCatchTest : public UiPointerSystemTest, public ::testing::WithParamInterface<CatchCase> {};

TEST_P(UiPointerCatchTest, OnlyVisibleActiveTargetsOutsideNonBlockingGroupsCatch) {
    GetParam().setup(front);
    EXPECT_EQ(HitAt(540, 1170), GetParam().expected);
}

// Returns the group so that a caller can go on changing it in the same expression.
CanvasGroup* Group(GameObject* g, float alpha, bool blocks) {
    auto* group = g->AddComponent<CanvasGroup>();
    group->alpha = alpha;
    group->blocksRaycasts = blocks;
    return group;
}

// The rows keep looks apart from blocking: zero alpha in the colour or in a blocking group still
// catches, while an opaque group with blocksRaycasts off does not. A disabled group has no say, so
// Front catches again.
INSTANTIATE_TEST_SUITE_P(
    Cases, UiPointerCatchTest,
    ::testing::Values(
        CatchCase{"plain", [](GameObject*) {}, "Front"},
        CatchCase{"inactive", [](GameObject* f) { f->SetActive(false); }, "Child"},
        CatchCase{"not a raycast target", [](GameObject* f) { f->GetComponent<Image>()->raycastTarget = false; },
                  "Child"},
        CatchCase{"graphic disabled", [](GameObject* f) { f->GetComponent<Image>()->SetEnabled(false); }, "Child"},
        CatchCase{"transparent colour", [](GameObject* f) { f->GetComponent<Image>()->color.a = 0; }, "Front"},
        CatchCase{"transparent, non-blocking group", [](GameObject* f) { Group(f, 0, false); }, "Child"},
        CatchCase{"opaque, non-blocking group", [](GameObject* f) { Group(f, 1, false); }, "Child"},
        CatchCase{"transparent, blocking group", [](GameObject* f) { Group(f, 0, true); }, "Front"},
        CatchCase{"disabled non-blocking group", [](GameObject* f) { Group(f, 1, false)->SetEnabled(false); }, "Front"},
        CatchCase{"scaled to nothing",
                  [](GameObject* f) {
                      f->transform().SetLocalScale({0, 1, 1});
                  },
                  "Child"},
        CatchCase{"moved away",
                  [](GameObject* f) {
                      // Front then spans x 940 to 1140, clear of the probe at 540.
                      CanvasFixture::RT(f).SetAnchoredPosition({500, 0});
                  },
                  "Child"}),
    [](const ::testing::TestParamInfo<CatchCase>& p) {
        // Test names may hold only letters, digits and underscores and must be unique: "moved
        // away" becomes "moved_away".
        std::string n = p.param.what;
        for (char& ch : n)
            if (!isalnum(static_cast<unsigned char>(ch))) ch = '_';
        return n;
    });

TEST_F(UiPointerSystemTest, ANonBlockingGroupLetsItsWholeSubtreeThrough) {
    Group(back, 1, false);
    front->SetActive(false);
    EXPECT_EQ(HitAt(540, 1170), "nothing");
    auto* inner = Group(child, 1, true);
    EXPECT_EQ(HitAt(540, 1170), "nothing") << "a blocking group below does not undo it";
    // Cuts the inner group off from the one on Back, so its own blocking setting decides and Child
    // catches while Back still does not.
    inner->ignoreParentGroups = true;
    EXPECT_EQ(HitAt(540, 1170), "Child");
}

// Child is hit but has no handler, so the press climbs to Back. The data keep both objects, and
// being over a child counts as being over the pressed parent.
TEST_F(UiPointerSystemTest, APressGoesToTheNearestHandlerAboveTheHit) {
    front->SetActive(false);
    Recorder* r = Record(back);
    Down(540, 1170);
    EXPECT_EQ(log, std::vector<std::string>({"Back down"}));
    EXPECT_EQ(r->last.hitObject.Get(), child);
    EXPECT_EQ(r->last.pressedObject.Get(), back);
    EXPECT_TRUE(r->last.overPressedObject);
    EXPECT_EQ(r->last.pressPosition, Vector2(540, 1170));
}

// Leaving gives one exit, and the later release adds no second one. The press position stays fixed
// while the current position follows the pointer.
TEST_F(UiPointerSystemTest, UpGoesToThePressedObjectAndLeavingItWhileHeldExits) {
    Recorder* r = Record(front);
    Down(540, 1170);
    MoveTo(560, 1180);
    EXPECT_EQ(log, std::vector<std::string>({"Front down"})) << "moving on the object is no exit";
    MoveTo(540, 1900);
    EXPECT_EQ(log, std::vector<std::string>({"Front down", "Front exit"}));
    EXPECT_FALSE(r->last.overPressedObject);
    Up(540, 1900);
    EXPECT_EQ(log, std::vector<std::string>({"Front down", "Front exit", "Front up"}));
    EXPECT_FALSE(r->last.overPressedObject);
    EXPECT_EQ(r->last.position, Vector2(540, 1900));
    EXPECT_EQ(r->last.pressPosition, Vector2(540, 1170));
}

TEST_F(UiPointerSystemTest, AReleaseOnThePressedObjectIsAnUpWithoutExit) {
    Recorder* r = Record(front);
    Down(540, 1170);
    Frames(3);
    Up(545, 1175);
    EXPECT_EQ(log, std::vector<std::string>({"Front down", "Front up"}));
    EXPECT_TRUE(r->last.overPressedObject);
    Frames(2);
    EXPECT_EQ(log.size(), 2u);
}

// (100, 100) misses every image, so nothing is pressed and no up follows, yet crossing Front with
// the pointer held still reports the exit.
TEST_F(UiPointerSystemTest, AnObjectEnteredWhileHeldExitsWithoutHavingBeenPressed) {
    Record(front);
    Down(100, 100);
    MoveTo(540, 1170);
    MoveTo(100, 100);
    Up(100, 100);
    EXPECT_EQ(log, std::vector<std::string>({"Front exit"}));
}

TEST_F(UiPointerSystemTest, MovingWithoutAPressDoesNothing) {
    Record(front);
    MoveTo(540, 1170);
    MoveTo(100, 100);
    EXPECT_TRUE(log.empty());
}

// The cover has no handler on itself or above it, so it swallows the press instead of passing it
// to Front beneath.
TEST_F(UiPointerSystemTest, ACoverOnTopTakesThePressAwayFromTheButton) {
    Record(front);
    GameObject* cover = MakeImage("Cover", canvas, Stretch());
    cover->GetComponent<Image>()->color = Color::Clear();
    Down(540, 1170);
    Up(540, 1170);
    EXPECT_TRUE(log.empty());
    cover->SetActive(false);
    Down(540, 1170);
    Up(540, 1170);
    EXPECT_EQ(log, std::vector<std::string>({"Front down", "Front up"}));
}

// Of three recorders on one object the first logs and then throws, the second is off and the third
// logs, hence two entries.
TEST_F(UiPointerSystemTest, ThrowingAndDisabledHandlersDoNotStopTheOthers) {
    Recorder* thrower = Record(front);
    thrower->onDown = [] { throw std::runtime_error("handler failed"); };
    Recorder* off = Record(front);
    off->SetEnabled(false);
    Record(front);
    Down(540, 1170);
    EXPECT_EQ(log, std::vector<std::string>({"Front down", "Front down"}));
    EXPECT_TRUE(Logged("handler failed"));
}

// Both changes happen inside the down callback, while the press is still being delivered. The log
// is never cleared, so the second half expects the first entry again.
TEST_F(UiPointerSystemTest, AnObjectDestroyedOrHiddenAfterItsPressGetsNoRelease) {
    Recorder* r = Record(front);
    r->onDown = [this] { world->Destroy(front); };
    Down(540, 1170);
    Up(540, 1170);
    EXPECT_EQ(log, std::vector<std::string>({"Front down"}));

    Record(back)->onDown = [this] { back->SetActive(false); };
    Down(540 + 150, 1170);
    Up(540 + 150, 1170);
    EXPECT_EQ(log, std::vector<std::string>({"Front down", "Back down"}));
    EXPECT_TRUE(errors.empty());
}

TEST_F(UiPointerSystemTest, TheSystemIsMadeOncePerWorld) {
    UiPointerSystem* first = &System();
    MakeCanvas("Second");
    EXPECT_EQ(UiPointerSystem::Find(*world), first);
    EXPECT_EQ(&UiPointerSystem::For(*world), first);
}

} // namespace
