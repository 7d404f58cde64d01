/*
 * Checks that PhysicsUtils::Raycast reports colliders on the named layer alone, within the given
 * distance, and finds nothing for an unknown layer name.
 */
#include "engine/core/Layers.h"
#include "engine/physics/BoxCollider.h"
#include "framework/utils/PhysicsUtils.h"
#include "support/WorldFixture.h"

using namespace engine;
using Frameworks::Utils::PhysicsUtils;

namespace {
class PhysicsRaycast : public WorldFixture {};
} // namespace

TEST_F(PhysicsRaycast, HitsOnlyTheNamedLayer) {
    const int obstacle = Layers::Register("Obstacle");
    GameObject* wall = GameObject::Create("Wall");
    wall->layer = obstacle;
    wall->transform().SetPosition({0, 0, 10});
    wall->AddComponent<BoxCollider>()->SetSize({4, 4, 1});
    // This box keeps its default layer and stands in front of the wall, so a ray that ignored the
    // layer would hit it first, at 4.5.
    GameObject* other = GameObject::Create("Other");
    other->transform().SetPosition({0, 0, 5});
    other->AddComponent<BoxCollider>()->SetSize({4, 4, 1});
    Frames(1);
    RaycastHit hit;
    ASSERT_TRUE(PhysicsUtils::Raycast({0, 0, 0}, {0, 0, 1}, 50, "Obstacle", hit));
    // The wall is centred at z 10 and is 1 deep, so its near face is at 9.5. The shorter ray below
    // ends at 5, before that face.
    EXPECT_NEAR(hit.distance, 9.5f, 1e-3);
    EXPECT_EQ(hit.collider->gameObject().name, "Wall");
    EXPECT_FALSE(PhysicsUtils::Raycast({0, 0, 0}, {0, 0, 1}, 5, "Obstacle", hit)) << "too short";
    EXPECT_FALSE(PhysicsUtils::Raycast({0, 0, 0}, {0, 0, 1}, 50, "NoSuchLayer", hit));
}
