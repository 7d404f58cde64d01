#pragma once
#include <memory>
#include <BulletDynamics/ConstraintSolver/btTypedConstraint.h>
#include "engine/core/Ref.h"
#include "engine/physics/Joint.h"

namespace engine::physics_internal {

struct BodyRecord;

// A Joint and the simulation link made for it while both bodies are present.
struct JointRecord {
    Ref<Joint> joint;
    std::unique_ptr<btTypedConstraint> constraint;
    BodyRecord* bodyA = nullptr;
    BodyRecord* bodyB = nullptr;
    bool dirty = true;
};

} // namespace engine::physics_internal
