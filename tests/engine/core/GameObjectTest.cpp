/*
 * Puts small trees of game objects through activation, reparenting, copying, destruction and scene
 * loading, and checks which objects count as active afterwards. Tree builds the usual three
 * levels, Flags lists the actual state, and ExpectConsistent compares each object with the answer
 * that Expected works out by walking up the parents. Further tests look at what follows from that
 * state: the enable and disable hooks noted by LifecycleRecorder, what a destruction hook sees,
 * and which components GetComponentsInChildren gathers. World, scene and error list come from
 * WorldFixture, and the table test clears the scene's roots after each case.
 */
#include <functional>
#include <string>
#include <vector>
#include "support/WorldFixture.h"
#include "tests/engine/core/LifecycleRecorder.h"

using namespace engine;

namespace {

// activeInHierarchy is kept, not recomputed on every read: each case changes
// activity, parents, scenes or destruction state and checks every object of
// the tree it leaves against the definition (active itself, not a template,
// not being destroyed, and so all the way up to an activated scene).
class ActiveInHierarchy : public WorldFixture {
protected:
    // A root with a child and a grandchild: "<name>", "<name>/child", "<name>/child/leaf".
    GameObject* Tree(const std::string& name, GameObject* parent = nullptr) {
        GameObject* root = GameObject::Create(name, parent);
        GameObject* child = GameObject::Create(name + "/child", root);
        GameObject::Create(name + "/child/leaf", child);
        return root;
    }
    // Works the answer out afresh by walking from the object to its root. An inactive object or a
    // template on the way ends it with false; otherwise the root's scene decides, and having no
    // scene counts as not activated. For a leaf under an inactive child the walk stops at the
    // second step. Destruction is not looked at, so use this only on trees that are not being
    // destroyed.
    static bool Expected(const GameObject& g) {
        for (const GameObject* p = &g; p; p = p->parent()) {
            if (!p->activeSelf() || p->IsTemplate()) return false;
            if (!p->parent()) return p->scene() && p->scene()->isActivated();
        }
        return false;
    }
    // "name=flag" for the object and every descendant, to compare at once.
    static void Flags(const GameObject& g, std::vector<std::string>& out) {
        // The parent goes before its children, so the expected lists in the tests read from the
        // top of the tree down.
        out.push_back(g.name + "=" + (g.activeInHierarchy() ? "on" : "off"));
        for (const auto& c : g.children()) Flags(*c, out);
    }
    static void ExpectConsistent(const GameObject& g) {
        // Each object is checked on its own and reported by name, so a stale flag deep in the tree
        // is not hidden by a correct one above it.
        EXPECT_EQ(g.activeInHierarchy(), Expected(g)) << g.name;
        for (const auto& c : g.children()) ExpectConsistent(*c);
    }
    static std::vector<std::string> Flags(const GameObject& g) {
        std::vector<std::string> out;
        Flags(g, out);
        return out;
    }
};

} // namespace

TEST_F(ActiveInHierarchy, FollowsEveryChangeOfActivityParentAndCopy) {
    struct Case {
        const char* what;
        std::function<GameObject*()> run; // returns the tree to check
        std::vector<std::string> flags;
    };
    // Each run builds its own objects and returns the one to check from. After a move under a new
    // parent that is the parent, so its flag is checked together with those of the moved tree.
    const Case cases[] = {
        {"a new tree", [this] { return Tree("a"); }, {"a=on", "a/child=on", "a/child/leaf=on"}},
        {"a deactivated middle",
         [this] {
             GameObject* a = Tree("a");
             a->children()[0]->SetActive(false);
             return a;
         },
         {"a=on", "a/child=off", "a/child/leaf=off"}},
        {"deactivated and activated again",
         [this] {
             GameObject* a = Tree("a");
             a->SetActive(false);
             a->SetActive(true);
             return a;
         },
         {"a=on", "a/child=on", "a/child/leaf=on"}},
        {"an active tree moved under an inactive parent",
         [this] {
             GameObject* off = GameObject::Create("off");
             off->SetActive(false);
             // The moved tree's own flags stay on; it is off only because of what is above it.
             Tree("a")->SetParent(off);
             return off;
         },
         {"off=off", "a=off", "a/child=off", "a/child/leaf=off"}},
        {"an inactive tree moved under an active parent stays inactive",
         [this] {
             GameObject* on = GameObject::Create("on");
             GameObject* a = Tree("a");
             // This clears the object's own flag, which an active parent cannot make up for.
             a->SetActive(false);
             a->SetParent(on);
             return on;
         },
         {"on=on", "a=off", "a/child=off", "a/child/leaf=off"}},
        {"a tree moved out from under an inactive parent",
         [this] {
             GameObject* off = GameObject::Create("off");
             off->SetActive(false);
             GameObject* a = Tree("a", off);
             // The tree's own flags were never cleared, so leaving the inactive parent is enough
             // to turn all three objects on.
             a->SetParent(nullptr);
             return a;
         },
         {"a=on", "a/child=on", "a/child/leaf=on"}},
        {"an inactive parent activated with an inactive grandchild",
         [this] {
             GameObject* a = Tree("a");
             a->SetActive(false);
             // The leaf is switched off while the tree is already off, so nothing changes to the
             // eye. Its own flag must still be remembered: activating the root brings back the
             // child but not the leaf.
             a->children()[0]->children()[0]->SetActive(false);
             a->SetActive(true);
             return a;
         },
         {"a=on", "a/child=on", "a/child/leaf=off"}},
        {"a copy of an inactive tree",
         [this] {
             GameObject* a = Tree("a");
             a->SetActive(false);
             GameObject* copy = world->Instantiate(*a);
             // Only the root is renamed, so the copied descendants still appear as "a/child" and
             // "a/child/leaf" in the flags.
             copy->name = "copy";
             return copy;
         },
         {"copy=off", "a/child=off", "a/child/leaf=off"}},
        {"a copy of an inactive tree, activated",
         [this] {
             GameObject* a = Tree("a");
             a->SetActive(false);
             GameObject* copy = world->Instantiate(*a);
             copy->name = "copy";
             copy->SetActive(true);
             return copy;
         },
         {"copy=on", "a/child=on", "a/child/leaf=on"}},
        {"a copy of a child of an inactive tree, made a root",
         [this] {
             GameObject* a = Tree("a");
             a->SetActive(false);
             // The child was off only through its parent. The copy has no parent and its own flag
             // is on, so it comes out active although its source is not.
             return world->Instantiate(*a->children()[0]);
         },
         {"a/child=on", "a/child/leaf=on"}},
        {"a copy of a live tree made under an inactive parent",
         [this] {
             GameObject* off = GameObject::Create("off");
             off->SetActive(false);
             // The source tree stays behind as a separate root, outside the returned tree, and
             // goes with the clean-up after the case.
             world->Instantiate(*Tree("a"), off);
             return off;
         },
         {"off=off", "a=off", "a/child=off", "a/child/leaf=off"}},
        {"a copy of a template",
         [this] {
             GameObject* t = GameObject::CreateTemplate("t");
             GameObject::Create("t/child", t);
             // The copy of a template is an ordinary object: it is on, while the template itself
             // would read as off.
             return world->Instantiate(*t);
         },
         {"t=on", "t/child=on"}},
        {"a copy made under a template",
         [this] {
             GameObject* t = GameObject::CreateTemplate("t");
             // Being a template switches off everything beneath it, even though no object here was
             // deactivated.
             world->Instantiate(*Tree("a"), t);
             return t;
         },
         {"t=off", "a=off", "a/child=off", "a/child/leaf=off"}},
        {"a live tree moved under a template",
         [this] {
             GameObject* t = GameObject::CreateTemplate("t");
             Tree("a")->SetParent(t);
             return t;
         },
         {"t=off", "a=off", "a/child=off", "a/child/leaf=off"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        GameObject* g = c.run();
        // The flags written by hand and the rule in Expected are two separate references, so a
        // mistake in one of them does not go unnoticed.
        EXPECT_EQ(Flags(*g), c.flags);
        ExpectConsistent(*g);
        for (GameObject* root : scene->GetRootGameObjects()) world->DestroyImmediate(root);
    }
    EXPECT_TRUE(errors.empty());
}

TEST_F(ActiveInHierarchy, ReparentingRunsTheEnableAndDisableStepsOfTheWholeSubtree) {
    std::vector<std::string> journal;
    // A static pointer to a local vector. It is set before the first AddComponent, so that
    // recorders without a journal of their own write here, and set back to null at the end,
    // because the recorders outlive the test body and the vector does not.
    LifecycleRecorder::defaultJournal = &journal;
    GameObject* off = GameObject::Create("off");
    off->SetActive(false);
    GameObject* a = GameObject::Create("a");
    GameObject::Create("b", a)->AddComponent<LifecycleRecorder>();
    GameObject* c = GameObject::Create("c", a->children()[0].get());
    c->AddComponent<LifecycleRecorder>();
    // Drops the create and enable lines noted while the tree was built, leaving only what the move
    // causes.
    journal.clear();
    a->SetParent(off);
    EXPECT_EQ(journal, (std::vector<std::string>{"b:disable@0", "c:disable@0"}));
    journal.clear();
    Frames(1);
    EXPECT_TRUE(journal.empty()) << "an inactive subtree is not stepped";
    a->SetParent(nullptr);
    // Frame 1 has run by now, hence "@1" after the earlier "@0". There is no second "create" line,
    // because moving back enables the components without creating them again.
    EXPECT_EQ(journal, (std::vector<std::string>{"b:enable@1", "c:enable@1"}));
    LifecycleRecorder::defaultJournal = nullptr;
}

namespace {

// Records what its object's child reads while this one's destruction step runs.
class ChildWatcher : public Behaviour {
public:
    bool* childActive = nullptr;
    void OnDestroyed() override { *childActive = gameObject().children()[0]->activeInHierarchy(); }
};

} // namespace

TEST_F(ActiveInHierarchy, AnObjectBeingDestroyedIsInactiveDownToItsLeaves) {
    GameObject* a = Tree("a");
    // Starts as true, so the final check passes only if the hook ran and read false. The result
    // lives in the test because the component is gone after DestroyImmediate.
    bool childActive = true;
    a->AddComponent<ChildWatcher>()->childActive = &childActive;
    world->DestroyImmediate(a);
    EXPECT_FALSE(childActive);
}

TEST_F(ActiveInHierarchy, ObjectsOfASceneBeingBuiltWaitForItsActivation) {
    std::vector<std::string> during;
    std::vector<std::string> persistent;
    world->RegisterScene("Next", [&](Scene&) {
        GameObject* a = Tree("a");
        during = Flags(*a);
        GameObject* keep = Tree("keep");
        // Takes the tree out of the scene being built, so it turns on at once, while that scene is
        // still waiting.
        world->MarkPersistent(*keep);
        persistent = Flags(*keep);
    });
    world->LoadScene("Next", LoadSceneMode::Additive);
    // The builder has run by the time this returns, so both lists are filled before they are
    // compared.
    Frames(1);
    EXPECT_EQ(during, (std::vector<std::string>{"a=off", "a/child=off", "a/child/leaf=off"}));
    EXPECT_EQ(persistent, (std::vector<std::string>{"keep=on", "keep/child=on", "keep/child/leaf=on"}))
        << "the persistent scene is always activated";
    const Scene* next = world->FindScene("Next");
    ASSERT_NE(next, nullptr);
    // Only "a" is left, since "keep" went to the persistent scene. It is now on without any
    // further call on the object.
    ASSERT_EQ(next->roots().size(), 1u);
    EXPECT_EQ(Flags(*next->roots()[0]), (std::vector<std::string>{"a=on", "a/child=on", "a/child/leaf=on"}));
}

TEST_F(ActiveInHierarchy, ComponentsInChildrenCanFillAKeptList) {
    GameObject* a = Tree("a");
    a->children()[0]->children()[0]->SetActive(false);
    // Filled with more entries than there are results: appending would leave seven, and
    // overwriting in place would leave nulls at the end.
    std::vector<Transform*> kept{nullptr, nullptr, nullptr, nullptr, nullptr};
    a->GetComponentsInChildren(kept);
    EXPECT_EQ(kept, (std::vector<Transform*>{&a->transform(), &a->children()[0]->transform()})) << "cleared first";
    // With true, inactive objects count too, so the leaf switched off above is the third result.
    a->GetComponentsInChildren(kept, true);
    EXPECT_EQ(kept.size(), 3u);
    EXPECT_EQ(kept, a->GetComponentsInChildren<Transform>(true));
    a->SetActive(false);
    a->GetComponentsInChildren(kept);
    EXPECT_TRUE(kept.empty()) << "an inactive object gives nothing";
}
