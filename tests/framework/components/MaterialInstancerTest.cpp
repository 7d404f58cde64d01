/*
 * Checks a component that gives a renderer its own copy of a shared material when it is enabled
 * and then removes itself. The material's name decides: if it already carries a copy mark, the
 * material is kept and the component stays. The tests compare material pointers, look for the
 * component afterwards and count success messages in the log, one for each replacement.
 */
#include "framework/components/MaterialInstancer.h"

#include <memory>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "support/WorldFixture.h"

namespace {

using engine::GameObject;
using engine::Material;
using engine::MeshRenderer;
using Frameworks::Components::Utils::MaterialInstancer;

// Objects are assembled inactive and then activated, as a scene or a copy
// of a template is, so the instancer meets a finished renderer.
class MaterialInstancerTest : public WorldFixture {
protected:
    GameObject* Painted(const std::shared_ptr<Material>& material) {
        GameObject* g = GameObject::Create("Painted");
        g->SetActive(false);
        g->AddComponent<MeshRenderer>()->SetSharedMaterial(material);
        g->AddComponent<MaterialInstancer>();
        return g;
    }
    static MeshRenderer& Renderer(GameObject* g) { return *g->GetComponent<MeshRenderer>(); }
    int SuccessLines() const {
        int n = 0;
        // The whole line has to match, so other log output does not change the count.
        for (const std::string& l : infos) n += l == MaterialInstancer::SUCCESS_MESSAGE ? 1 : 0;
        return n;
    }
};

TEST_F(MaterialInstancerTest, ReplacesASharedMaterialByAnOwnCopyAndRemovesItself) {
    auto shared = Material::Create("Wood");
    shared->color = engine::Color(0.5f, 0.25f, 0, 1);
    GameObject* g = Painted(shared);

    g->SetActive(true);

    const std::shared_ptr<Material> own = Renderer(g).sharedMaterial();
    ASSERT_NE(own, nullptr);
    // The pointers must differ while name and colour carry over, which tells a real copy from the
    // shared material or a blank one.
    EXPECT_NE(own, shared);
    EXPECT_EQ(own->name, "Wood (Instance)");
    EXPECT_EQ(own->color, shared->color);
    EXPECT_TRUE(Renderer(g).OwnsMaterial());
    // The component is gone as soon as the activation returns, with no frame in between.
    EXPECT_EQ(g->GetComponent<MaterialInstancer>(), nullptr);
    EXPECT_EQ(SuccessLines(), 1);
}

TEST_F(MaterialInstancerTest, KeepsAMaterialWhoseNameMarksACopyAndStays) {
    // The mark may appear with or without a space before it, and more than once.
    for (const char* name : {"Wood (Instance)", "Wood (Copy)", "Wood(Clone)", "(Instance) Wood (Instance)"}) {
        SCOPED_TRACE(name);
        auto material = Material::Create(name);
        GameObject* g = Painted(material);

        g->SetActive(true);

        EXPECT_EQ(Renderer(g).sharedMaterial(), material);
        EXPECT_NE(g->GetComponent<MaterialInstancer>(), nullptr);
    }
    EXPECT_EQ(SuccessLines(), 0);
}

TEST_F(MaterialInstancerTest, TheNameRuleWantsTheWholeMark) {
    struct Case {
        const char* name;
        bool ownCopy;
    };
    // A mark needs both parentheses and the exact letter case: "Wood (Instanced" has no closing
    // one after the word, and "(clone)" is in lower case. Its position is free, as "A(Clone)B"
    // shows.
    for (const Case& c :
         {Case{"Wood", false}, Case{"Instance", false}, Case{"Wood (Instanced", false}, Case{"Wood (clone)", false},
          Case{"Copy)", false}, Case{"(Copy)", true}, Case{"A(Clone)B", true}}) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(MaterialInstancer::IsOwnCopyName(c.name), c.ownCopy);
    }
}

TEST_F(MaterialInstancerTest, CopiesOfATemplateEachGetTheirOwnMaterial) {
    auto shared = Material::Create("Fruit");
    GameObject* fruit = GameObject::CreateTemplate("Fruit");
    fruit->AddComponent<MeshRenderer>()->SetSharedMaterial(shared);
    fruit->AddComponent<MaterialInstancer>();

    GameObject* a = world->Instantiate(*fruit);
    GameObject* b = world->Instantiate(*fruit);
    // Changing one copy's material must leave the other copy and the shared material untouched.
    Renderer(a).sharedMaterial()->SetFloat("_Alpha", 0.25f);

    EXPECT_NE(Renderer(a).sharedMaterial(), Renderer(b).sharedMaterial());
    // A float that was not set reads as 0, so the value alone does not prove it is absent. The
    // next check asks for its presence directly.
    EXPECT_FLOAT_EQ(Renderer(b).sharedMaterial()->GetFloat("_Alpha"), 0);
    EXPECT_FALSE(shared->HasFloat("_Alpha"));
    // The template keeps its instancer and its shared material for later copies.
    EXPECT_EQ(Renderer(fruit).sharedMaterial(), shared);
    EXPECT_NE(fruit->GetComponent<MaterialInstancer>(), nullptr);
    EXPECT_EQ(SuccessLines(), 2);
}

TEST_F(MaterialInstancerTest, ActsAgainWhenEnabledAgain) {
    // The marked name lets the instancer survive the first activation, so it is still there to be
    // enabled again.
    GameObject* g = Painted(Material::Create("Wood (Instance)"));
    g->SetActive(true);
    auto* instancer = g->GetComponent<MaterialInstancer>();
    ASSERT_NE(instancer, nullptr);
    // It is disabled before the material is swapped, so that the enabling below is what triggers
    // the replacement.
    instancer->SetEnabled(false);
    auto plain = Material::Create("Stone");
    Renderer(g).SetSharedMaterial(plain);

    // The instancer removes itself while being enabled, which would leave a raw pointer dangling.
    // The handle can still be asked whether it is alive.
    engine::Ref<MaterialInstancer> handle = instancer;
    handle->SetEnabled(true);

    EXPECT_EQ(Renderer(g).sharedMaterial()->name, "Stone (Instance)");
    EXPECT_FALSE(handle.IsAlive());
}

TEST_F(MaterialInstancerTest, WithoutARendererOrAMaterialItWaitsQuietly) {
    GameObject* bare = GameObject::Create("Bare");
    bare->SetActive(false);
    bare->AddComponent<MaterialInstancer>();
    // This object has a renderer with no material, while the other has no renderer at all.
    GameObject* unpainted = Painted(nullptr);

    bare->SetActive(true);
    unpainted->SetActive(true);

    EXPECT_NE(bare->GetComponent<MaterialInstancer>(), nullptr);
    EXPECT_NE(unpainted->GetComponent<MaterialInstancer>(), nullptr);
    EXPECT_EQ(Renderer(unpainted).sharedMaterial(), nullptr);
    EXPECT_TRUE(errors.empty());
    EXPECT_EQ(SuccessLines(), 0);
}

} // namespace
