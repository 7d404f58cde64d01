#pragma once
#include <BulletDynamics/Dynamics/btDiscreteDynamicsWorld.h>

namespace engine::physics_internal {

// The dynamics world without speculative contacts for fast bodies: those
// carry no bounciness, so a fast body would stop dead on a wall instead of
// rebounding. Fast bodies are stopped at the wall by swept tests instead,
// and the ordinary contact of the next step bounces them.
class SimulationWorld : public btDiscreteDynamicsWorld {
public:
    using btDiscreteDynamicsWorld::btDiscreteDynamicsWorld;

protected:
    void createPredictiveContacts(btScalar) override { releasePredictiveContacts(); }
};

} // namespace engine::physics_internal
