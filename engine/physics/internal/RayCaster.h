#pragma once
#include <cstdint>
#include <optional>
#include "engine/math/Vector3.h"
#include "engine/physics/RaycastHit.h"

namespace engine::physics_internal {

class PhysicsScene;

// The nearest-hit ray query over a scene's simulation objects. Both sides of
// the group/mask filter are set: the ray belongs to every group (so no
// collider's own mask hides it) and asks only for the masked layers.
class RayCaster {
public:
    static std::optional<RaycastHit> Cast(PhysicsScene& scene, Vector3 origin, Vector3 direction, float maxDistance,
                                          std::uint32_t layerMask, bool hitTriggers);
    // The same ray against the projectiles on the masked layers, which the
    // simulation does not hold: replaces `nearest` by a nearer hit.
    static void CastAtProjectiles(const PhysicsScene& scene, Vector3 origin, Vector3 direction, float maxDistance,
                                  std::uint32_t layerMask, std::optional<RaycastHit>& nearest);
};

} // namespace engine::physics_internal
