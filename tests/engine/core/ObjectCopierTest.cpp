/*
 * Checks World::Instantiate, which copies a template or a live object with its children and
 * components. Linker carries references into and out of its own tree: after a copy the inner ones
 * must point at the copied objects, and the outer ones must stay as they were. Other tests follow
 * when the creation hooks of a copy run, when it joins the frame loop, and how a component that
 * cannot be copied is refused.
 */
#include "support/WorldFixture.h"
#include "tests/engine/core/LifecycleRecorder.h"

using namespace engine;

namespace {

// Holds references inside and outside its own tree, by value and in a list.
class Linker : public Behaviour {
public:
    Ref<GameObject> child;
    Ref<Transform> childTransform;
    Ref<GameObject> outside;
    std::vector<Ref<Linker>> peers;
    int value = 0;
    // Counts the runs of OnCreate. It is an ordinary field and is copied like the others, so a
    // copy starts from its source's count.
    int created = 0;
    void OnCreate() override { ++created; }
};

class Copying : public WorldFixture {
protected:
    // A template "T" with a child "Child"; its Linker points at the child,
    // at itself and at an object outside the template.
    GameObject* MakeTemplate() {
        outsider = GameObject::Create("Outsider");
        GameObject* t = GameObject::CreateTemplate("T");
        GameObject* c = GameObject::Create("Child", t);
        c->transform().SetLocalPosition({0, 2, 0});
        auto* l = t->AddComponent<Linker>();
        l->child = c;
        l->childTransform = &c->transform();
        l->outside = outsider;
        // The component refers to itself from within a list, so the copier has to reach references
        // held in containers as well.
        l->peers.push_back(l);
        l->value = 7;
        return t;
    }
    GameObject* outsider = nullptr;
    std::vector<std::string> journal; // outlives the world's teardown
};

} // namespace

TEST_F(Copying, InternalReferencesPointIntoTheCopyAndOutsideOnesStay) {
    GameObject* t = MakeTemplate();
    GameObject* copy = world->Instantiate(*t, Vector3{1, 0, 5}, Quaternion::Identity());
    auto* l = copy->GetComponent<Linker>();
    ASSERT_NE(l, nullptr);
    ASSERT_EQ(copy->children().size(), 1u);
    GameObject* copiedChild = copy->children()[0].get();
    EXPECT_EQ(l->child.Get(), copiedChild);
    EXPECT_EQ(l->childTransform.Get(), &copiedChild->transform());
    EXPECT_EQ(l->peers.at(0).Get(), l);
    EXPECT_EQ(l->outside.Get(), outsider);
    EXPECT_EQ(l->value, 7);
    EXPECT_NE(copy, t);
    // The copy's root was placed at (1, 0, 5) and the child sits at (0, 2, 0) relative to it,
    // which gives (1, 2, 5).
    EXPECT_EQ(copiedChild->transform().position(), (Vector3{1, 2, 5}));
    // The template keeps its own references.
    auto* tl = t->GetComponent<Linker>();
    EXPECT_EQ(tl->child.Get(), t->children()[0].get());
}

TEST_F(Copying, CreationStepsRunInsideTheCopyCallOnlyForActiveCopies) {
    GameObject* t = MakeTemplate();
    EXPECT_EQ(t->GetComponent<Linker>()->created, 0) << "a template is never created";
    GameObject* copy = world->Instantiate(*t);
    EXPECT_EQ(copy->GetComponent<Linker>()->created, 1);
    // The template's own active flag is copied too. The copy made from it starts inactive, and its
    // creation hook waits for the first SetActive(true).
    t->SetActive(false);
    GameObject* sleeping = world->Instantiate(*t);
    EXPECT_EQ(sleeping->GetComponent<Linker>()->created, 0);
    sleeping->SetActive(true);
    EXPECT_EQ(sleeping->GetComponent<Linker>()->created, 1);
}

TEST_F(Copying, TemplatesAreNeverFoundNorUpdated) {
    GameObject* t = GameObject::CreateTemplate("T");
    auto* r = t->AddComponent<LifecycleRecorder>();
    r->journal = &journal;
    r->label = "t";
    Frames(2);
    EXPECT_TRUE(journal.empty());
    // Passing true asks for inactive objects as well, and the template is left out even then.
    EXPECT_TRUE(world->FindObjectsOfType<LifecycleRecorder>(true).empty());
    GameObject* copy = world->Instantiate(*t);
    EXPECT_EQ(world->FindObjectsOfType<LifecycleRecorder>().size(), 1u);
    EXPECT_EQ(copy->GetComponent<LifecycleRecorder>()->label, "t");
}

TEST_F(Copying, CopiesMadeDuringAFrameStartAtTheNextFrame) {
    GameObject* t = GameObject::CreateTemplate("T");
    auto* r = t->AddComponent<LifecycleRecorder>();
    r->journal = &journal;
    r->label = "copy";
    // Makes one copy from inside a running frame; done keeps the second frame from adding another
    // and mixing its lines into the journal.
    struct CopyOnFrame : Behaviour {
        GameObject* templ = nullptr;
        bool done = false;
        void OnFrame() override {
            if (!done) world().Instantiate(*templ, &gameObject());
            done = true;
        }
        static World& world() { return World::Current(); }
    };
    auto* maker = GameObject::Create("maker")->AddComponent<CopyOnFrame>();
    maker->templ = t;
    Frames(1);
    // Creation and enabling happen inside Instantiate, still in frame 1. The list is compared
    // whole, so a first-frame or frame hook run in that same frame would fail it.
    EXPECT_EQ(journal, (std::vector<std::string>{"copy:create@1", "copy:enable@1"}));
    Frames(1);
    // In frame 2 the fixed step comes before the first-frame hook.
    EXPECT_EQ(journal[2], "copy:fixed@2");
    EXPECT_EQ(journal[3], "copy:first@2");
}

TEST_F(Copying, ALiveObjectCanBeCopiedUnderAParent) {
    GameObject* live = GameObject::Create("Live");
    auto* l = live->AddComponent<Linker>();
    l->child = GameObject::Create("Kid", live);
    GameObject* parent = GameObject::Create("Parent");
    parent->transform().SetPosition({10, 0, 0});
    GameObject* copy = world->Instantiate(*live, parent);
    EXPECT_EQ(copy->parent(), parent);
    EXPECT_EQ(copy->GetComponent<Linker>()->child.Get(), copy->children()[0].get());
    // The live object was created once, so the copy takes over a 1 and its own creation makes it
    // 2.
    EXPECT_EQ(copy->GetComponent<Linker>()->created, l->created + 1) << "fields are copied, then the copy is created";
    // No position was given, so the copy keeps its local offset of 0 under the parent and lands at
    // the parent's x of 10.
    EXPECT_FLOAT_EQ(copy->transform().position().x, 10);
}

TEST_F(Copying, EveryReferenceOfADeepTreeLandsOnItsOwnCopy) {
    // A chain of objects, each linking to one further down and one further up,
    // made after others died so the tree's slots are reused and out of order.
    for (int i = 0; i < 30; ++i) world->DestroyImmediate(GameObject::Create("Gone"));
    GameObject* t = GameObject::CreateTemplate("Chain");
    std::vector<GameObject*> chain{t};
    // Each link is the child of the one before, 40 objects in all with at most one child each. The
    // walk down the copy further below relies on that shape.
    for (int i = 1; i < 40; ++i) chain.push_back(GameObject::Create("Link" + std::to_string(i), chain.back()));
    // The reference is taken while the object lives, and the object is then destroyed, so the
    // handle stays set but names nothing alive.
    const Ref<GameObject> dead(GameObject::Create("Dead"));
    world->DestroyImmediate(dead.Get());
    for (std::size_t i = 0; i < chain.size(); ++i) {
        auto* l = chain[i]->AddComponent<Linker>();
        // Link 0 points to link 5, and link 5 back to link 0 (40 % 40), so references run both
        // down and up the chain. Neither 7 nor 11 shares a factor with 40, so each link is the
        // target of exactly one child and one childTransform.
        l->child = chain[(i * 7 + 5) % chain.size()];
        l->childTransform = &chain[(i * 11 + 3) % chain.size()]->transform();
        l->outside = dead;
        l->value = static_cast<int>(i);
    }
    GameObject* copy = world->Instantiate(*t);
    std::vector<GameObject*> copied{copy};
    while (!copied.back()->children().empty()) copied.push_back(copied.back()->children()[0].get());
    ASSERT_EQ(copied.size(), chain.size());
    for (std::size_t i = 0; i < copied.size(); ++i) {
        const Linker* l = copied[i]->GetComponent<Linker>();
        ASSERT_NE(l, nullptr);
        EXPECT_EQ(l->value, static_cast<int>(i));
        // The copied list has the same order as the chain, so the same formula names the object
        // that each reference must have moved to.
        EXPECT_EQ(l->child.Get(), copied[(i * 7 + 5) % copied.size()]) << "link " << i;
        EXPECT_EQ(l->childTransform.Get(), &copied[(i * 11 + 3) % copied.size()]->transform()) << "link " << i;
        // Handles are compared, so the copy must still name the same dead object and not merely be
        // empty.
        EXPECT_EQ(l->outside.Handle(), dead.Handle()) << "a dead outside reference stays dead";
    }
}

namespace {

class Pinned : public Behaviour {
public:
    // Declaring the deleted copy constructor suppresses the implicit default one, which
    // AddComponent needs here, so it is asked for explicitly.
    Pinned() = default;
    Pinned(const Pinned&) = delete;
};

} // namespace

TEST_F(Copying, AnUncopyableComponentIsRefusedByName) {
    GameObject* t = GameObject::CreateTemplate("T");
    // Adding the component to a template is allowed; only the copy is refused.
    t->AddComponent<Pinned>();
    try {
        world->Instantiate(*t);
        FAIL() << "the copy went through";
    } catch (const std::logic_error& e) {
        // The message has to name the component's type, so that the one at fault can be found. It
        // is searched for as a part, which leaves the text around it free.
        EXPECT_NE(std::string(e.what()).find("Pinned cannot be copied"), std::string::npos) << e.what();
    }
}
