/*
 * Turns a Rigidbody's settings and its colliders' extents into the state of its Bullet body.
 * Configure may run repeatedly on one body: `configured` and the previous `kinematic` value decide
 * whether velocities are saved to the Rigidbody, loaded from it or left to the simulation. Saving
 * must come before the kinematic branch zeroes them, and the axis factors must be set before the
 * last velocities are multiplied by them.
 */
#include "engine/physics/internal/BodyBuilder.h"
#include <algorithm>
#include <cmath>
#include "engine/math/Mathf.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/internal/BodyRecord.h"
#include "engine/physics/internal/BulletMath.h"
#include "engine/physics/internal/ColliderRecord.h"
#include "engine/physics/internal/MaterialCombiner.h"

namespace engine::physics_internal {

// Bullet scales velocity by (1 - damping)^dt, so this solves for the damping that gives 1 / (1 +
// drag * dt) per step. Drag 1 with a step of 0.5 keeps 0.667 per step; squared that is 0.444, so
// damping is 0.556. The result holds for that step length only.
float BodyBuilder::DampingFor(float drag, float stepLength) {
    if (!(drag > 0) || !(stepLength > 0)) return 0;
    const float perStep = 1.0f / (1.0f + drag * stepLength);
    return std::clamp(1.0f - std::pow(perStep, 1.0f / stepLength), 0.0f, 1.0f);
}

void BodyBuilder::Configure(BodyRecord& b, Rigidbody& rb, Vector3 gravity, float stepLength) {
    btRigidBody& body = *b.object;
    const bool fresh = !b.configured;
    const bool wasKinematic = b.kinematic;
    const bool kinematic = rb.isKinematic();
    // Keeps the live velocity through the kinematic phase, so the body resumes with it when it
    // turns dynamic again.
    if (!fresh && !wasKinematic && kinematic) {
        rb._velocity = BulletMath::FromBt(body.getLinearVelocity());
        rb._angularVelocity = BulletMath::FromBt(body.getAngularVelocity()) * Mathf::RAD2DEG;
    }
    b.kinematic = kinematic;
    int flags = body.getCollisionFlags();
    flags = kinematic ? (flags | btCollisionObject::CF_KINEMATIC_OBJECT)
                      : (flags & ~btCollisionObject::CF_KINEMATIC_OBJECT);
    body.setCollisionFlags(flags);

    // 1e30 stands for "no collider seen". `minSolid` leaves triggers out because it sizes Bullet's
    // sweep below, while `minAll` and `bounding` cover both kinds. A collider centred 2 units from
    // the centre of mass with radius 0.5 needs a bound of 2.5.
    float minSolid = 1e30f, minAll = 1e30f, bounding = 0;
    for (const ColliderRecord* s : b.solids) {
        minSolid = std::min(minSolid, s->minHalfExtent);
        bounding = std::max(bounding, (b.comInverse * s->local.getOrigin()).length() + s->boundingRadius);
    }
    minAll = minSolid;
    for (const ColliderRecord* t : b.triggers) {
        minAll = std::min(minAll, t->minHalfExtent);
        bounding = std::max(bounding, (b.comInverse * t->local.getOrigin()).length() + t->boundingRadius);
    }
    b.minHalfExtent = minAll < 1e30f ? minAll : 0.0f;
    b.boundingRadius = bounding;

    if (kinematic) {
        // Zero mass gives zero inverse mass in Bullet, so contacts cannot push the body.
        body.setMassProps(0, btVector3(0, 0, 0));
    } else {
        const float m = rb.mass();
        // Inertia grows linearly with mass, so the value for mass 1 is simply scaled.
        body.setMassProps(m, b.unitInertia * m);
    }
    body.updateInertiaTensor();

    if (rb.useGravity() && !kinematic) {
        // While the flag is set, Bullet's world leaves the body's gravity alone, so the zero set
        // in the other branch lasts.
        body.setFlags(body.getFlags() & ~BT_DISABLE_WORLD_GRAVITY);
        body.setGravity(BulletMath::ToBt(gravity));
    } else {
        body.setFlags(body.getFlags() | BT_DISABLE_WORLD_GRAVITY);
        body.setGravity(btVector3(0, 0, 0));
    }
    body.setDamping(DampingFor(rb.drag(), stepLength), DampingFor(rb.angularDrag(), stepLength));

    const unsigned c = rb.constraints();
    auto free = [c](unsigned flag) { return (c & flag) ? 0.0f : 1.0f; };
    body.setLinearFactor(
        {free(Rigidbody::FreezePositionX), free(Rigidbody::FreezePositionY), free(Rigidbody::FreezePositionZ)});
    body.setAngularFactor(
        {free(Rigidbody::FreezeRotationX), free(Rigidbody::FreezeRotationY), free(Rigidbody::FreezeRotationZ)});

    // Needs a solid, since without one `minSolid` is still 1e30 and would size the sweep.
    b.continuous =
        !kinematic && !b.solids.empty() && rb.collisionDetectionMode() == Rigidbody::CollisionDetectionMode::Continuous;
    // The simulation's own sweep uses a sphere inside the thinnest part.
    body.setCcdMotionThreshold(b.continuous ? minSolid * 0.5f : 0.0f);
    // With `minSolid` 0.1 the sweep starts once a step moves the body more than 0.05 and uses a
    // sphere of radius 0.09. A zero threshold turns it off.
    body.setCcdSweptSphereRadius(b.continuous ? minSolid * 0.9f : 0.0f);

    // The first solid's material stands for the body; one with triggers only gets the defaults.
    MaterialCombiner::Apply(body, b.solids.empty() ? PhysicMaterial{} : b.solids.front()->material);

    if (kinematic) {
        body.setLinearVelocity(btVector3(0, 0, 0));
        body.setAngularVelocity(btVector3(0, 0, 0));
    } else if (fresh || wasKinematic) {
        // Loaded only for a new body or one leaving kinematic mode; on other calls the stored
        // values may be stale and would undo simulated motion.
        body.setLinearVelocity(BulletMath::ToBt(rb._velocity));
        body.setAngularVelocity(BulletMath::ToBt(rb._angularVelocity * Mathf::DEG2RAD));
    }
    if (!kinematic) {
        // A lock stops motion already under way along its axes too.
        body.setLinearVelocity(body.getLinearVelocity() * body.getLinearFactor());
        body.setAngularVelocity(body.getAngularVelocity() * body.getAngularFactor());
    }
    b.configured = true;
}

} // namespace engine::physics_internal
