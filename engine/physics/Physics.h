#pragma once
#include <cstdint>
#include <limits>
#include <optional>
#include "engine/core/Layers.h"
#include "engine/math/Vector3.h"
#include "engine/physics/RaycastHit.h"

namespace engine {

// The current world's physics settings and queries (see PhysicsWorld).
class Physics {
public:
    // Every layer but "Ignore Raycast".
    static constexpr std::uint32_t DEFAULT_RAYCAST_LAYERS = ~(1u << Layers::IGNORE_RAYCAST);
    enum class TriggerQuery { Ignore, Collide };

    // The nearest collider on a layer of `layerMask` along the ray, within
    // `maxDistance` world units; triggers only when asked. Poses are those of
    // the last physics step (see SyncTransforms).
    static std::optional<RaycastHit> Raycast(Vector3 origin, Vector3 direction,
                                             float maxDistance = std::numeric_limits<float>::infinity(),
                                             std::uint32_t layerMask = DEFAULT_RAYCAST_LAYERS,
                                             TriggerQuery triggers = TriggerQuery::Ignore);
    static Vector3 gravity();
    static void SetGravity(Vector3 value);
    // Raises std::out_of_range for layers outside 0..31.
    static void IgnoreLayerCollision(int layerA, int layerB, bool ignore = true);
    static bool GetIgnoreLayerCollision(int layerA, int layerB);
    static void SyncTransforms();
};

} // namespace engine
