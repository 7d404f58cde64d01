#pragma once
#include <array>
#include <memory>
#include <optional>
#include <vector>
#include <BulletCollision/CollisionShapes/btEmptyShape.h>
#include "engine/math/Vector3.h"
#include "engine/physics/RaycastHit.h"
#include "engine/physics/internal/BodyRecord.h"
#include "engine/physics/internal/ColliderRecord.h"
#include "engine/physics/internal/JointRecord.h"
#include "engine/physics/internal/PairFilter.h"
#include "engine/physics/internal/PairTracker.h"

class btDefaultCollisionConfiguration;
class btCollisionDispatcher;
class btDbvtBroadphase;
class btSequentialImpulseConstraintSolver;
class btDiscreteDynamicsWorld;
class btCollisionObject;

namespace engine {
class Collider;
class Rigidbody;
class Joint;
}

namespace engine::physics_internal {

// The simulation of one PhysicsWorld: the Bullet world and the records that
// tie components to simulation objects. Nothing here calls game code, so it
// is safe to use from anywhere outside the simulation step itself.
// Structural changes are collected and applied by Flush.
class PhysicsScene {
public:
    explicit PhysicsScene(Vector3 gravity);
    ~PhysicsScene();
    PhysicsScene(const PhysicsScene&) = delete;
    PhysicsScene& operator=(const PhysicsScene&) = delete;

    ColliderRecord* AddCollider(Collider& c);
    void RemoveCollider(ColliderRecord* r);
    BodyRecord* AddBody(Rigidbody& b);
    void RemoveBody(BodyRecord* r);
    JointRecord* AddJoint(Joint& j);
    void RemoveJoint(JointRecord* r);
    void MarkColliderDirty(ColliderRecord& r);
    void MarkBodyDirty(BodyRecord& r);
    void MarkJointDirty(JointRecord& r);
    // Every object is re-added (the pair rules changed).
    void MarkEverythingDirty();
    void SetGravity(Vector3 g);
    // Step length that drag is tuned for.
    void SetStepLength(float dt);

    // Attaches colliders, rebuilds changed bodies and joints.
    void Flush();
    // Moves static colliders and kinematic bodies to their Transforms and
    // applies teleports; with `forStep`, also records where each body starts
    // (projectiles excepted: the projectile stepper syncs them as it goes).
    void SyncFromTransforms(float dt, bool forStep);
    void Simulate(float dt);
    // Dynamic bodies to their Transforms (parents first); triggers follow
    // bodies. Projectiles at the root of their scene are left out: the
    // projectile stepper writes them as it moves them.
    void WriteBack();
    // One body as SyncFromTransforms and WriteBack treat it: to where code
    // moved its Transform (with `forStep`, noting where it starts the step),
    // and its pose back to its Transform. For stepping bodies one by one.
    void SyncBody(BodyRecord& b, float dt, bool forStep);
    void WriteBody(BodyRecord& b);
    // Contact points for the poses after the step.
    void RefreshContacts();

    std::optional<RaycastHit> Raycast(Vector3 origin, Vector3 direction, float maxDistance, std::uint32_t layerMask,
                                      bool hitTriggers);
    // The collider of a simulation object (a part index selects within a body).
    ColliderRecord* ColliderOf(const btCollisionObject* object, int part) const;

    // Fast bodies that stay level are moved by the projectile stepper, out
    // of the simulation: dynamic, continuous, every rotation locked, solid
    // colliders only, and no joint on them.
    static bool IsProjectile(const BodyRecord& b, const Rigidbody& rb);
    // Projectiles, and bodies with no collider and no joint (they meet
    // nothing), are stepped outside the simulation.
    static bool SteppedOutside(const BodyRecord& b, const Rigidbody& rb);
    // A collider's record while it takes part in physics, else nullptr.
    static ColliderRecord* RecordOf(const Collider& c);
    // Whether a projectile stands on a layer of the mask.
    bool ProjectilesIn(std::uint32_t layerMask) const;

    btDiscreteDynamicsWorld& dynamics() { return *_dynamics; }
    btDbvtBroadphase& broadphase() { return *_broadphase; }
    // Makes the contact sets of projectiles, kept apart from the
    // simulation's own so that its solver never acts on them.
    btCollisionDispatcher& contactDispatcher() { return *_contactDispatcher; }
    // Frees a projectile's contact set with a solid.
    void CloseTouch(BodyRecord::Touch& touch);
    PairFilter& filter() { return _filter; }
    PairTracker& tracker() { return _tracker; }
    const std::vector<std::unique_ptr<BodyRecord>>& bodies() const { return _bodies; }
    const std::vector<std::unique_ptr<ColliderRecord>>& colliders() const { return _colliders; }
    const std::vector<std::unique_ptr<JointRecord>>& joints() const { return _joints; }

private:
    void AttachCollider(ColliderRecord& r);
    void DetachCollider(ColliderRecord& r);
    void PullOut(BodyRecord& b);
    void RebuildBody(BodyRecord& b);
    void JoinSimulation(BodyRecord& b, const Rigidbody& rb);
    void LeaveSimulation(BodyRecord& b);
    // Which bodies joints hold, after joints came, went or changed.
    void NoteJoints();
    void AddOwnObject(ColliderRecord& r, const btTransform& pose);
    void FlushJoints();
    void DestroyConstraint(JointRecord& j);
    bool NoticeChanges();
    void PlaceTriggers(BodyRecord& b);
    btTransform StaticPose(const ColliderRecord& r) const;

    std::unique_ptr<btDefaultCollisionConfiguration> _config;
    std::unique_ptr<btCollisionDispatcher> _dispatcher;
    std::unique_ptr<btCollisionDispatcher> _contactDispatcher;
    std::unique_ptr<btDbvtBroadphase> _broadphase;
    std::unique_ptr<btSequentialImpulseConstraintSolver> _solver;
    std::unique_ptr<btDiscreteDynamicsWorld> _dynamics;
    PairFilter _filter;
    PairTracker _tracker;
    btEmptyShape _empty;
    std::vector<std::unique_ptr<BodyRecord>> _bodies;
    std::vector<std::unique_ptr<ColliderRecord>> _colliders;
    std::vector<std::unique_ptr<JointRecord>> _joints;
    // Records of colliders and bodies that left, kept for the next to join.
    std::vector<std::unique_ptr<BodyRecord>> _spareBodies;
    std::vector<std::unique_ptr<ColliderRecord>> _spareColliders;
    std::vector<BodyRecord*> _writeOrder;
    // Scratch list for AddBody, kept so adding a body does not allocate it.
    std::vector<Collider*> _collidersBelow;
    Vector3 _gravity;
    float _stepLength = 1.0f / 60.0f;
    std::array<int, 32> _projectilesOnLayer{};
    bool _jointsChanged = false;
    bool _dirty = false;
};

} // namespace engine::physics_internal
