/*
 * Turns a layer name into a mask and casts a ray in the current world's physics, leaving `hit`
 * untouched when the layer is unknown, the world has no physics or nothing is struck.
 */
#include "framework/utils/PhysicsUtils.h"
#include "engine/core/Layers.h"
#include "engine/core/World.h"
#include "engine/physics/PhysicsWorld.h"

namespace Frameworks::Utils {

bool PhysicsUtils::Raycast(engine::Vector3 origin, engine::Vector3 direction, float distance, std::string_view mask,
                           engine::RaycastHit& hit) {
    const int layer = engine::Layers::NameToLayer(mask);
    if (layer < 0) return false;
    engine::PhysicsWorld* physics = engine::PhysicsWorld::Find(engine::World::Current());
    if (!physics) return false;
    auto found = physics->Raycast(origin, direction, distance, engine::Layers::MaskOf(layer), false);
    if (!found) return false;
    hit = *found;
    return true;
}

} // namespace Frameworks::Utils
