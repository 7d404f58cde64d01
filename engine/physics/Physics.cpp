/*
 * Routes static calls to the PhysicsWorld of the current World. Raycast and SyncTransforms look it
 * up with Find, so without a world or its physics they return nullopt or do nothing and create
 * none. The settings calls go through For, which makes the physics on first use, even for a plain
 * read such as gravity().
 */
#include "engine/physics/Physics.h"
#include "engine/core/World.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

std::optional<RaycastHit> Physics::Raycast(Vector3 origin, Vector3 direction, float maxDistance,
                                           std::uint32_t layerMask, TriggerQuery triggers) {
    World* w = World::CurrentOrNull();
    PhysicsWorld* p = w ? PhysicsWorld::Find(*w) : nullptr;
    if (!p) return std::nullopt;
    return p->Raycast(origin, direction, maxDistance, layerMask, triggers == TriggerQuery::Collide);
}

Vector3 Physics::gravity() { return PhysicsWorld::For(World::Current()).gravity(); }

void Physics::SetGravity(Vector3 value) { PhysicsWorld::For(World::Current()).SetGravity(value); }

void Physics::IgnoreLayerCollision(int layerA, int layerB, bool ignore) {
    PhysicsWorld::For(World::Current()).IgnoreLayerCollision(layerA, layerB, ignore);
}

bool Physics::GetIgnoreLayerCollision(int layerA, int layerB) {
    return PhysicsWorld::For(World::Current()).GetIgnoreLayerCollision(layerA, layerB);
}

void Physics::SyncTransforms() {
    if (World* w = World::CurrentOrNull())
        if (PhysicsWorld* p = PhysicsWorld::Find(*w)) p->SyncTransforms();
}

} // namespace engine
