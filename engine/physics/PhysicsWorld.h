#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include "engine/core/FrameSystem.h"
#include "engine/math/Vector3.h"
#include "engine/physics/RaycastHit.h"

namespace engine {

class World;
class Collider;
class Rigidbody;
class Joint;
namespace physics_internal {
class PhysicsScene;
struct StepBuffers;
}

// The physics of one engine World, made on first use and destroyed with
// that World. Each fixed step it moves kinematic bodies and static
// colliders to their Transforms, steps the simulation, moves projectiles
// (see Rigidbody), sweeps fast bodies, writes dynamic bodies back, and then calls OnTriggerEnter /
// OnCollisionEnter on every live component (enabled or not) of both objects
// of each pair that began touching in this step, where "touching" is judged
// at the poses the step ended with. A pair reports when one side has a
// Rigidbody; two solids only when one is dynamic. Nothing is called from
// inside the simulation; handlers may destroy, disable or add anything, and
// a pair whose collider left physics meanwhile is not reported.
class PhysicsWorld : public FrameSystem {
public:
    // Timing of the last fixed step, for measurements.
    struct StepStats {
        double simulateSeconds = 0; // syncing, the simulation and the projectiles
        double contactSeconds = 0; // sweeps, writing back, overlap detection, pairing
        double dispatchSeconds = 0; // handler calls
        int projectiles = 0;
        int sweeps = 0;
        int enters = 0;
    };

    // The world's physics, made when first asked for.
    static PhysicsWorld& For(World& world);
    // The world's physics if it has been made, else nullptr.
    static PhysicsWorld* Find(const World& world);

    ~PhysicsWorld() override;
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    Vector3 gravity() const { return _gravity; }
    void SetGravity(Vector3 value);
    // Whether colliders on these layers touch (both ways). Raises
    // std::out_of_range for layers outside 0..31.
    void IgnoreLayerCollision(int layerA, int layerB, bool ignore = true);
    bool GetIgnoreLayerCollision(int layerA, int layerB) const;

    // The nearest collider on a layer of `layerMask` along the ray within
    // `maxDistance` (capped at MAX_RAY_DISTANCE). A zero or non-finite
    // direction, or a negative distance, hits nothing.
    std::optional<RaycastHit> Raycast(Vector3 origin, Vector3 direction, float maxDistance, std::uint32_t layerMask,
                                      bool hitTriggers);
    // Moves static colliders and kinematic bodies to their Transforms now,
    // rather than at the next step.
    void SyncTransforms();

    void OnFixedStep(float dt) override;
    const StepStats& lastStepStats() const { return _stats; }

    static constexpr float MAX_RAY_DISTANCE = 100000.0f;

    // ---- Used by the physics components ----
    void AddCollider(Collider& c);
    void RemoveCollider(Collider& c);
    void ColliderChanged(Collider& c);
    void AddBody(Rigidbody& b);
    void RemoveBody(Rigidbody& b);
    void BodyChanged(Rigidbody& b);
    void AddJoint(Joint& j);
    void RemoveJoint(Joint& j);
    void JointChanged(Joint& j);
    physics_internal::PhysicsScene& scene() { return *_scene; }

private:
    class Host;
    explicit PhysicsWorld(World& world);

    World& _world;
    Vector3 _gravity{0, -9.81f, 0};
    std::unique_ptr<physics_internal::PhysicsScene> _scene;
    std::unique_ptr<physics_internal::StepBuffers> _buffers;
    StepStats _stats;
};

} // namespace engine
