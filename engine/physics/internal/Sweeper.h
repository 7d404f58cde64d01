#pragma once
#include <vector>
#include "engine/physics/internal/PairCandidate.h"

namespace engine::physics_internal {

class PhysicsScene;
struct BodyRecord;
struct ColliderRecord;

// Swept tests along each fast body's path through a step, from where the
// step began to where it ended: thin, fast bodies neither skip triggers nor
// tunnel through solids.
class Sweeper {
public:
    // Pulls each Continuous dynamic body back to just past its first touch
    // with a solid along its path, so the next step's contacts stop it.
    void ClampContinuous(PhysicsScene& scene);
    // Adds the trigger pairs met along each fast body's path; returns how
    // many bodies were swept.
    int SweepTriggers(PhysicsScene& scene, std::vector<PairCandidate>& pairs);

    // How far past the first touch a clamped body is left, in world units.
    static constexpr float CLAMP_PENETRATION = 0.01f;

private:
    // Motion in world units of the body's farthest point over the step.
    static float Motion(const BodyRecord& b);

    std::vector<ColliderRecord*> _hits;
};

} // namespace engine::physics_internal
