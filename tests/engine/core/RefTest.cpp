/*
 * Checks that references to world objects go null when their object dies and never come to mean
 * another one. A reference resolves through a handle made of a slot index and a generation; slots
 * are reused, and the generation tells the new occupant from the old. The tests cover destruction,
 * slot reuse, casts, comparison and growth of the slot table.
 */
#include <algorithm>
#include <vector>
#include "support/WorldFixture.h"

using namespace engine;

namespace {
class Marker : public Behaviour {};
class Ref_ : public WorldFixture {};
} // namespace

TEST_F(Ref_, ReadsNullEverywhereAfterDestruction) {
    GameObject* g = GameObject::Create("g");
    auto* m = g->AddComponent<Marker>();
    Ref<GameObject> rg(g);
    Ref<Marker> rm(m);
    // A reference to a derived type converts to one of its base, and both then follow the same
    // object.
    Ref<Behaviour> rb = rm;
    EXPECT_TRUE(rg && rm && rb);
    EXPECT_TRUE(rb == rm);
    world->DestroyImmediate(g);
    EXPECT_FALSE(rg);
    EXPECT_TRUE(rm == nullptr);
    EXPECT_EQ(rb.Get(), nullptr);
    EXPECT_EQ(world->FindObjectOfType<Marker>(), nullptr);
    EXPECT_EQ(scene->Find("g"), nullptr);
    // Using a dead reference throws instead of touching the destroyed component.
    EXPECT_THROW(rm->enabled(), NullReferenceError);
}

TEST_F(Ref_, AStaleHandleNeverResolvesToANewerObject) {
    GameObject* first = GameObject::Create("first");
    Ref<GameObject> stale(first);
    ObjectHandle h = first->Handle();
    world->DestroyImmediate(first);
    // The freed slot is reused by the next object, with a new generation.
    GameObject* second = GameObject::Create("second");
    ASSERT_EQ(second->Handle().index, h.index) << "the freed slot is reused";
    EXPECT_NE(second->Handle().generation, h.generation);
    EXPECT_EQ(stale.Get(), nullptr);
    // Both handles share an index here, so comparing indices alone would wrongly call them equal.
    EXPECT_FALSE(stale == Ref<GameObject>(second));
}

TEST_F(Ref_, FreedSlotsAreReusedLowestFirstWhateverOrderTheyDiedIn) {
    // Which slots new objects get depends on which are free, not on the
    // order earlier objects died: a later world numbers its objects alike.
    auto makeSome = [] {
        std::vector<GameObject*> made;
        for (int i = 0; i < 6; ++i) made.push_back(GameObject::Create("g"));
        return made;
    };
    auto indicesOf = [](const std::vector<GameObject*>& objects) {
        std::vector<std::uint32_t> out;
        for (GameObject* g : objects) out.push_back(g->Handle().index);
        return out;
    };
    std::vector<GameObject*> made = makeSome();
    const std::vector<std::uint32_t> first = indicesOf(made);
    EXPECT_TRUE(std::is_sorted(first.begin(), first.end()));
    // The second pass destroys the objects made by the first, in reverse. If the slot freed last
    // were reused first, destroying oldest first would hand the indices out backwards and fail the
    // comparison.
    for (bool reversed : {false, true}) {
        SCOPED_TRACE(reversed ? "destroyed newest first" : "destroyed oldest first");
        if (reversed) std::reverse(made.begin(), made.end());
        for (GameObject* g : made) world->DestroyImmediate(g);
        made = makeSome();
        EXPECT_EQ(indicesOf(made), first);
    }
}

TEST_F(Ref_, DownCastChecksTheType) {
    GameObject* g = GameObject::Create("g");
    // Held as the base type, so the casts below have to look at the object's real type: the marker
    // is found, while a transform gives null.
    Ref<Component> c(g->AddComponent<Marker>());
    EXPECT_NE(RefCast<Marker>(c).Get(), nullptr);
    EXPECT_EQ(RefCast<Transform>(c).Get(), nullptr);
}

TEST_F(Ref_, NullAndDeadReferencesCompareEqual) {
    Ref<GameObject> none;
    Ref<GameObject> dead(GameObject::Create("d"));
    // The reference is still alive when its pointer is taken; it dies with this call.
    world->DestroyImmediate(dead.Get());
    EXPECT_TRUE(none == dead);
    EXPECT_TRUE(dead == nullptr);
}

TEST_F(Ref_, HandlesResolveWhileTheSlotTableGrowsAndOthersNever) {
    GameObject* first = GameObject::Create("first");
    const Ref<GameObject> kept(first);
    // Enough new objects that the slot table moves at least once.
    std::vector<Ref<GameObject>> made;
    for (int i = 0; i < 5000; ++i) made.emplace_back(GameObject::Create("many"));
    // The reference must find the object by its index in the moved table, not by an address inside
    // the old one.
    EXPECT_EQ(kept.Get(), first) << "a handle taken before the table grew";
    for (const auto& r : made) ASSERT_TRUE(r);
    const ObjectHandle last = made.back().Handle();
    struct Case {
        const char* what;
        ObjectHandle handle;
    };
    // None of these may resolve, nor read outside the table. The last one names a slot in use, so
    // only its generation can reject it.
    const Case cases[] = {
        {"null", {}},
        {"index 0 at any generation", {0, 1}},
        {"far past the table", {0x7fffffffu, 1}},
        {"the largest index", {0xffffffffu, 1}},
        {"a live slot at another generation", {last.index, last.generation + 1}},
    };
    for (const Case& c : cases) EXPECT_EQ(Object::Resolve(c.handle), nullptr) << c.what;
}
