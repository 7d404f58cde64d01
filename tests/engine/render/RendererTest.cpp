/*
 * Covers which material a renderer draws with and which renderers the global list reports. A slot
 * starts out shared; the first read through material() or materials() swaps in a private copy and
 * marks that slot as owned, while sharedMaterial() reads without copying. Setting shared materials
 * clears the mark, and so does instantiating the object, for the new copy. The list holds
 * renderers that are enabled on active objects, in the order they were last enabled, and a long
 * random run compares it with a simple model.
 */
#include "engine/render/Renderer.h"

#include <random>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "support/WorldFixture.h"

namespace {

using engine::GameObject;
using engine::Material;
using engine::MeshRenderer;
using engine::Ref;
using engine::Renderer;

class RendererTest : public WorldFixture {
protected:
    // Passing null skips the assignment, which leaves the renderer without a single material slot.
    MeshRenderer* MakeRenderer(std::shared_ptr<Material> m, const char* name = "Apple") {
        GameObject* g = GameObject::Create(name);
        g->AddComponent<engine::MeshFilter>("Apple");
        auto* r = g->AddComponent<MeshRenderer>();
        if (m) r->SetSharedMaterial(std::move(m));
        return r;
    }
};

TEST_F(RendererTest, MaterialIsAnOwnCopyMadeOnFirstAccessAndKept) {
    auto shared = Material::Create("Fruit");
    MeshRenderer* a = MakeRenderer(shared);
    MeshRenderer* b = MakeRenderer(shared);
    EXPECT_EQ(a->sharedMaterial(), shared);
    EXPECT_FALSE(a->OwnsMaterial());

    // This read is what makes the copy; the sharedMaterial() call above left the slot shared.
    auto own = a->material();
    ASSERT_NE(own, nullptr);
    EXPECT_NE(own, shared);
    EXPECT_EQ(own->name, "Fruit (Instance)");
    EXPECT_TRUE(a->OwnsMaterial());
    EXPECT_EQ(a->material(), own) << "the copy is kept";
    EXPECT_EQ(a->sharedMaterial(), own) << "the own copy is what the renderer now draws with";

    // Writing to the copy must not reach the shared material, or every renderer using it would
    // change.
    own->SetFloat("_Alpha", 0.2f);
    EXPECT_FALSE(shared->HasProperty("_Alpha"));
    EXPECT_EQ(b->sharedMaterial(), shared) << "other renderers keep the shared material";
}

TEST_F(RendererTest, SettingSharedMaterialDropsOwnership) {
    MeshRenderer* r = MakeRenderer(Material::Create("A"));
    auto first = r->material();
    auto other = Material::Create("B");
    r->SetSharedMaterial(other);
    EXPECT_FALSE(r->OwnsMaterial());
    // The new shared material is copied afresh; the copy of A is no longer used.
    EXPECT_EQ(r->material()->name, "B (Instance)");

    auto given = Material::Create("C (Instance)");
    r->SetMaterial(given);
    EXPECT_EQ(r->material(), given) << "a material given as own is not copied again";
}

TEST_F(RendererTest, NoMaterialGivesNull) {
    MeshRenderer* r = MakeRenderer(nullptr);
    EXPECT_EQ(r->sharedMaterial(), nullptr);
    // With no slot there is nothing to copy, so the read gives null instead of creating a
    // material.
    EXPECT_EQ(r->material(), nullptr);
    EXPECT_TRUE(r->materials().empty());
}

TEST_F(RendererTest, MaterialsCopiesEverySlotOnce) {
    MeshRenderer* r = MakeRenderer(nullptr);
    auto a = Material::Create("A"), b = Material::Create("B");
    r->SetSharedMaterials({a, b});
    const auto& own = r->materials();
    ASSERT_EQ(own.size(), 2u);
    EXPECT_EQ(own[0]->name, "A (Instance)");
    EXPECT_EQ(own[1]->name, "B (Instance)");
    // Holds the pointer itself, because own refers to the renderer's list and would follow any
    // change made by the second call.
    const auto first = own[0];
    EXPECT_EQ(r->materials()[0], first);
}

TEST_F(RendererTest, OwnershipIsKeptPerSlotAndACopyOwnsNone) {
    MeshRenderer* r = MakeRenderer(nullptr);
    auto a = Material::Create("A"), b = Material::Create("B"), c = Material::Create("C");
    r->SetSharedMaterials({a, b, c});
    // material() copies slot 0 only, so the other two stay shared.
    const auto firstOwn = r->material();
    EXPECT_TRUE(r->OwnsMaterial(0));
    EXPECT_FALSE(r->OwnsMaterial(1));
    EXPECT_FALSE(r->OwnsMaterial(2));
    EXPECT_FALSE(r->OwnsMaterial(3)) << "past the slots";
    // Called for its side effect: it copies the slots still shared, 1 and 2, and must skip slot 0.
    r->materials();
    EXPECT_EQ(r->sharedMaterials()[0], firstOwn) << "an owned slot is not copied again";
    EXPECT_TRUE(r->OwnsMaterial(1) && r->OwnsMaterial(2));

    // All three slots of r are owned by now. The new object points at the same materials but owns
    // none, so its next read copies them again.
    auto* copy = engine::Instantiate(r->gameObject())->GetComponent<MeshRenderer>();
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_FALSE(copy->OwnsMaterial(i)) << i;
        EXPECT_EQ(copy->sharedMaterials()[i], r->sharedMaterials()[i]) << i;
    }
    // Slot 2 already held an instance of C, so copying it adds a second suffix.
    EXPECT_EQ(copy->materials()[2]->name, "C (Instance) (Instance)");
    EXPECT_TRUE(copy->OwnsMaterial(0) && copy->OwnsMaterial(2));

    r->SetSharedMaterials({b});
    EXPECT_FALSE(r->OwnsMaterial(0)) << "new slots are shared";
    r->SetSharedMaterial(c);
    EXPECT_FALSE(r->OwnsMaterial(0));
    // A material handed over this way counts as owned at once, without a copy. Only one slot is
    // left, so slot 1 is past the end.
    r->SetMaterial(a);
    EXPECT_TRUE(r->OwnsMaterial(0));
    EXPECT_FALSE(r->OwnsMaterial(1));
}

TEST_F(RendererTest, InstantiatedCopySharesMaterialsAndOwnsNone) {
    MeshRenderer* r = MakeRenderer(Material::Create("Can"));
    auto own = r->material();
    r->sortingOrder = 3;
    GameObject* copy = engine::Instantiate(r->gameObject());
    auto* rc = copy->GetComponent<MeshRenderer>();
    ASSERT_NE(rc, nullptr);
    EXPECT_EQ(rc->sortingOrder, 3);
    EXPECT_EQ(rc->sharedMaterial(), own);
    EXPECT_FALSE(rc->OwnsMaterial());
    EXPECT_EQ(rc->material()->name, "Can (Instance) (Instance)");
    // The original keeps its own material even after the copy made one for itself.
    EXPECT_EQ(r->material(), own);
    EXPECT_EQ(copy->GetComponent<engine::MeshFilter>()->mesh, "Apple");
}

TEST_F(RendererTest, RegistryListsActiveEnabledRenderersOnly) {
    MeshRenderer* a = MakeRenderer(nullptr, "A");
    auto* s = GameObject::Create("Trail")->AddComponent<engine::SpriteRenderer>();
    MeshRenderer* c = MakeRenderer(nullptr, "C");
    std::vector<Ref<Renderer>> out;
    // Sprite and mesh renderers share one list. The exact count also relies on no renderer being
    // left over from another test.
    EXPECT_EQ(Renderer::GetAllRenderers(out), 3u);

    // Two different ways off the list: the component is disabled, or its whole object is made
    // inactive.
    a->SetEnabled(false);
    c->gameObject().SetActive(false);
    // The same vector is passed again, so old contents must be replaced, not added to.
    ASSERT_EQ(Renderer::GetAllRenderers(out), 1u);
    EXPECT_EQ(out[0].Get(), s);

    engine::DestroyImmediate(&s->gameObject());
    EXPECT_EQ(Renderer::GetAllRenderers(out), 0u);
    a->SetEnabled(true);
    ASSERT_EQ(Renderer::GetAllRenderers(out), 1u);
    EXPECT_EQ(out[0].Get(), a);
}

// The enabled list leaves holes and squeezes them out later; whatever the
// mix of enables, disables, destructions and copies, it must read as the
// renderers in the order they were (last) enabled.
TEST_F(RendererTest, TheRegistryKeepsTheEnableOrderThroughAnyMixOfChanges) {
    // A fixed seed repeats the same sequence of operations, so a failure at a given step can be
    // reproduced.
    std::mt19937 random(7);
    std::vector<Ref<Renderer>> all; // every renderer made, live or not
    std::vector<Ref<Renderer>> expected; // the active and enabled ones, in enable order
    // Picks at random among the living renderers that meet the condition, or gives null if there
    // are none, in which case the step does nothing.
    auto pick = [&](auto&& wanted) -> Renderer* {
        std::vector<Renderer*> candidates;
        for (const auto& r : all)
            if (Renderer* p = r.Get(); p && wanted(*p)) candidates.push_back(p);
        if (candidates.empty()) return nullptr;
        return candidates[std::uniform_int_distribution<std::size_t>(0, candidates.size() - 1)(random)];
    };
    // Matches by live pointer, so it has to run while the renderer still exists.
    auto drop = [&](Renderer* r) { std::erase_if(expected, [&](const Ref<Renderer>& e) { return e.Get() == r; }); };
    auto check = [&](int step) {
        std::vector<Ref<Renderer>> out;
        Renderer::GetAllRenderers(out);
        ASSERT_EQ(out.size(), expected.size()) << "step " << step;
        for (std::size_t i = 0; i < out.size(); ++i)
            ASSERT_EQ(out[i].Get(), expected[i].Get()) << "step " << step << ", entry " << i;
    };
    auto enabled = [](const Renderer& r) { return r.IsActiveAndEnabled(); };
    for (int step = 0; step < 3000; ++step) {
        // Out of ten: three create, two disable, one enables, one toggles the object, one destroys
        // and two copy. Until eight renderers have been made, every step creates one.
        const int op = std::uniform_int_distribution<int>(0, 9)(random);
        if (op <= 2 || all.size() < 8) {
            MeshRenderer* r = MakeRenderer(nullptr, "R");
            all.emplace_back(r);
            expected.emplace_back(r);
        } else if (op <= 4) {
            if (Renderer* r = pick(enabled)) {
                r->SetEnabled(false);
                drop(r);
            }
        } else if (op == 5) {
            if (Renderer* r =
                    pick([](const Renderer& x) { return !x.enabled() && x.gameObject().activeInHierarchy(); })) {
                r->SetEnabled(true);
                // Enabling again puts a renderer at the end, not back in its former place.
                expected.emplace_back(r);
            }
        } else if (op == 6) {
            // Asks only whether the component is enabled, so objects already inactive can be
            // picked and switched back on.
            if (Renderer* r = pick([](const Renderer& x) { return x.enabled(); })) {
                GameObject& g = r->gameObject();
                g.SetActive(!g.activeSelf());
                if (g.activeSelf())
                    expected.emplace_back(r);
                else
                    drop(r);
            }
        } else if (op == 7) {
            if (Renderer* r = pick([](const Renderer&) { return true; })) {
                // Must come before the destruction: afterwards the references read null and would
                // no longer match r, leaving a dead entry in the model.
                drop(r);
                engine::DestroyImmediate(&r->gameObject());
            }
        } else {
            // A copy of an enabled renderer registers itself and leaves its original's entry alone.
            if (Renderer* r = pick(enabled)) {
                auto* copy = engine::Instantiate(r->gameObject())->GetComponent<MeshRenderer>();
                all.emplace_back(copy);
                expected.emplace_back(copy);
            }
        }
        // Checking only now and then lets many changes pile up between two reads of the list.
        if (step % 97 == 0) check(step);
        // A failed ASSERT inside check leaves only the lambda, so the loop has to stop itself.
        if (testing::Test::HasFatalFailure()) return;
    }
    check(3000);
    // Many leaving at once, between reads, so the list squeezes itself on a disable.
    for (const auto& r : expected) r->SetEnabled(false);
    expected.clear();
    check(3001);
    EXPECT_TRUE(errors.empty());
}

TEST_F(RendererTest, LayerIsTheObjects) {
    MeshRenderer* r = MakeRenderer(nullptr);
    // The layer is set on the object after the renderer was added, so the renderer must not answer
    // with an earlier value.
    r->gameObject().layer = 8;
    EXPECT_EQ(r->layer(), 8);
}

} // namespace
