#pragma once
#include <array>
#include <cstdint>
#include <BulletCollision/BroadphaseCollision/btOverlappingPairCache.h>
#include "engine/physics/internal/ProxyInfo.h"

namespace engine::physics_internal {

// Decides which simulation objects may touch: layers that collide, never
// two parts of one body, never two static colliders, and solid contacts only
// where at least one side is a dynamic body (triggers report for any body).
class PairFilter : public btOverlapFilterCallback {
public:
    enum class Kind { None, Trigger, Solid };

    PairFilter();
    bool needBroadphaseCollision(btBroadphaseProxy* a, btBroadphaseProxy* b) const override;
    Kind Classify(const ProxyInfo& a, const ProxyInfo& b) const;

    // Layers must be in 0..31 (checked by the caller).
    void SetLayersCollide(int a, int b, bool collide);
    bool LayersCollide(int a, int b) const;

private:
    std::array<std::uint32_t, 32> _collides;
};

} // namespace engine::physics_internal
