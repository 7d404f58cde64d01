#pragma once
#include <vector>
#include <BulletCollision/BroadphaseCollision/btCollisionAlgorithm.h>
#include <BulletCollision/BroadphaseCollision/btDbvt.h>
#include <LinearMath/btTransform.h>
#include "engine/physics/internal/ShapeSweep.h"
#include "engine/physics/internal/PairCandidate.h"

class btCollisionObject;
class btRigidBody;

namespace engine::physics_internal {

class PhysicsScene;
struct BodyRecord;
struct ColliderRecord;

// Steps the projectiles of a scene (fast, rotation-locked dynamic bodies
// kept out of the simulation, see PhysicsScene::IsProjectile) as the
// simulation and the sweeps step such a body, one body at a time, each
// step: drag, forces and gravity change its velocity; the solids it presses
// against push it back as the solver does (ContactSolver), through contact
// sets kept between steps as the simulation keeps them; the simulation's
// own continuous test stops it where its inner sphere meets a solid; one
// swept test of its whole path against the static and kinematic solids and
// the triggers near it stops it just past its first touch, so that the next
// step bounces it. Triggers met on the way and solids touched where it
// stops are this step's pairs, with the contact points the simulation gives
// such a pair. Dynamic bodies and other projectiles are not met. Run after
// the simulation's step (kinematic bodies stand at their new poses with
// their velocities); each body is synced from and written back to its
// Transform as it is stepped.
class ProjectileStepper {
public:
    ProjectileStepper();
    // Steps the bodies kept outside the simulation (PhysicsScene::SteppedOutside);
    // returns how many projectiles were stepped.
    int Step(PhysicsScene& scene, float dt, std::vector<PairCandidate>& pairs, std::vector<RawContact>& contacts);

    // How far past the first touch a stopped body is left, in world units,
    // so that the contact of the next step takes hold.
    static constexpr float CLAMP_PENETRATION = 0.01f;

private:
    // Moves a body that meets nothing by its velocity and forces.
    static void Drift(btRigidBody& body, float dt);
    // A part of the projectile as it stands at the start of the step.
    struct Shape {
        ColliderRecord* record;
        SweptShape shape;
    };
    // A solid or trigger whose bounds the path of a part comes near.
    struct Near {
        ColliderRecord* part;
        const SweptShape* mover;
        ColliderRecord* with;
        SweptShape other;
        bool trigger;
        // Both boxes: the spans below are exact.
        bool boxes;
        ShapeSweep::Span exact, wide;
    };
    // Whether a part and what is near it overlap (or, `wide`, come close
    // enough to keep a contact) at some fraction of the move in from..to.
    static bool Overlap(const Near& n, const btVector3& motion, bool wide, float from, float to);
    // Whether the simulation's algorithm for the pair may find contact
    // points at that fraction: boxes make them only where they overlap, a
    // sphere also a little short of touching.
    static bool MayTouch(const Near& n, const btVector3& motion, float at);
    // Whether the body keeps a contact set with the solid.
    static bool Touches(const BodyRecord& b, const ColliderRecord& solid);

    void StepOne(PhysicsScene& scene, BodyRecord& b, float dt, std::vector<PairCandidate>& pairs,
                 std::vector<RawContact>& contacts);
    // The solver's answer to what the body pressed against: its velocity
    // changes; returns the displacement that takes it out of a deep overlap.
    // `unforced` is its velocity before this step's forces.
    btVector3 PushBack(PhysicsScene& scene, BodyRecord& b, float dt, const btVector3& unforced);
    // The solids and triggers near the path of the body's parts along
    // `motion`, which passes through `via`.
    void GatherNear(PhysicsScene& scene, BodyRecord& b, const btVector3& motion, const btVector3& via);
    // Keeps contact sets for the solids it overlaps where it starts.
    void OpenOverlaps(PhysicsScene& scene, BodyRecord& b, const btVector3& motion);
    void AddNear(PhysicsScene& scene, BodyRecord& b, ColliderRecord& other, const btVector3& motion);
    // Fraction of the move at which the body first touches a solid (1: none).
    float FirstSolid(const btVector3& motion) const;
    // Whether the simulation's swept test of a part along `path` (from
    // where the body starts) meets what is near it.
    bool MetOnTheWay(const Near& n, const btVector3& path) const;
    // Where the simulation's own continuous step would stop the body on
    // its flight `motion` from where the solver's `push` left it: its inner
    // sphere's first touch of a solid (1: none).
    float CentreStop(PhysicsScene& scene, BodyRecord& b, const btVector3& push, const btVector3& motion);
    // The pairs of the step: triggers met between fractions `from` and
    // `reach`, solids touched at `reach`, where the body now stands.
    void Touching(PhysicsScene& scene, BodyRecord& b, float from, float reach, const btVector3& motion,
                  std::vector<PairCandidate>& pairs, std::vector<RawContact>& contacts);

    // The pose of the body being stepped where it started the step.
    btTransform _start = btTransform::getIdentity();
    std::vector<const btCollisionObject*> _found;
    std::vector<Shape> _parts;
    std::vector<Near> _near;
    std::vector<const btDbvtNode*> _stack;
    btManifoldArray _sets;
};

} // namespace engine::physics_internal
