/*
 * Checks the object tree: how world poses derive from parents, what reparenting keeps, and how
 * activity and lookups follow the hierarchy. Poses are compared within a small tolerance, since
 * rotations leave rounding errors.
 */
#include "support/WorldFixture.h"

using namespace engine;

namespace {
class TransformTree : public WorldFixture {};
void ExpectNear(Vector3 a, Vector3 b) {
    EXPECT_NEAR(a.x, b.x, 1e-4f);
    EXPECT_NEAR(a.y, b.y, 1e-4f);
    EXPECT_NEAR(a.z, b.z, 1e-4f);
}
} // namespace

TEST_F(TransformTree, WorldPoseFollowsTheParentChain) {
    GameObject* parent = GameObject::Create("p");
    parent->transform().SetPosition({10, 0, 0});
    parent->transform().SetEulerAngles({0, 90, 0});
    parent->transform().SetLocalScale({2, 2, 2});
    GameObject* child = GameObject::Create("c", parent);
    child->transform().SetLocalPosition({0, 0, 1});
    // The local offset of 1 along z is doubled by the parent's scale, turned onto x by the 90
    // degree yaw and added to 10, giving 12.
    ExpectNear(child->transform().position(), {12, 0, 0});
    ExpectNear(child->transform().forward(), Vector3::Right());
    child->transform().SetPosition({10, 4, 0});
    // The reverse way: 4 above the parent in world space, divided by its scale of 2, is 2 locally.
    // The yaw leaves y alone.
    ExpectNear(child->transform().localPosition(), {0, 2, 0});
}

TEST_F(TransformTree, ReparentingKeepsTheWorldPoseWhenAsked) {
    GameObject* a = GameObject::Create("a");
    a->transform().SetPosition({1, 2, 3});
    GameObject* b = GameObject::Create("b");
    b->transform().SetPosition({5, 0, 0});
    b->transform().SetEulerAngles({0, 45, 0});
    a->SetParent(b, true);
    ExpectNear(a->transform().position(), {1, 2, 3});
    EXPECT_EQ(a->parent(), b);
    a->SetParent(nullptr, false);
    EXPECT_EQ(a->parent(), nullptr);
    // With its parent cleared, a is a root again beside b.
    EXPECT_EQ(scene->roots().size(), 2u);
    a->SetParent(b);
    EXPECT_THROW(b->SetParent(a), std::logic_error) << "no object becomes its own descendant";
}

TEST_F(TransformTree, ActiveInHierarchyAndLookups) {
    GameObject* root = GameObject::Create("root");
    GameObject* mid = GameObject::Create("mid", root);
    GameObject* leaf = GameObject::Create("leaf", mid);
    auto* t = leaf->AddComponent<Behaviour>();
    // Switching off the middle object makes the leaf inactive through its parent, while the leaf's
    // own flag stays set.
    mid->SetActive(false);
    EXPECT_FALSE(leaf->activeInHierarchy());
    EXPECT_TRUE(leaf->activeSelf());
    EXPECT_EQ(root->GetComponentInChildren<Behaviour>(), nullptr);
    EXPECT_EQ(root->GetComponentInChildren<Behaviour>(true), t);
    // The leaf counts as inactive here, so the lookup has to be told to include inactive objects.
    EXPECT_EQ(leaf->GetComponentInParent<Transform>(true), &leaf->transform());
    EXPECT_EQ(root->GetComponentsInChildren<Transform>(true).size(), 3u);
    // Only the root is still active, so one transform of the three is left.
    EXPECT_EQ(root->GetComponentsInChildren<Transform>().size(), 1u);
    EXPECT_EQ(root->transform().Find("mid"), &mid->transform());
}
