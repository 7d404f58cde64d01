/*
 * Ties one World to its simulation: it finds or makes the PhysicsWorld, runs the fixed step and
 * links components to their scene records. A component's `_record` and `_physics` are set together
 * by the Add calls and cleared together by the Remove calls; the destructor clears those still
 * linked. OnFixedStep takes Transforms in, simulates, gathers pairs and contacts in the step
 * buffers, and calls handlers only after the scene work of the step is finished.
 */
#include "engine/physics/PhysicsWorld.h"
#include <algorithm>
#include <chrono>
#include <stdexcept>
#include <utility>
#include <vector>
#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Joint.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/internal/ContactCollector.h"
#include "engine/physics/internal/ContactDispatcher.h"
#include "engine/physics/internal/PhysicsScene.h"
#include "engine/physics/internal/StepBuffers.h"
#include "engine/physics/internal/Sweeper.h"

namespace engine {

using namespace physics_internal;

namespace {

// Neither pointer is owned. The entry is added by the PhysicsWorld constructor and erased by its
// destructor.
struct Registration {
    const World* world;
    PhysicsWorld* physics;
};

// Local static, so the list exists by its first use whatever the order of static initialisation.
std::vector<Registration>& Registry() {
    static std::vector<Registration> list;
    return list;
}

// A steady clock never runs backwards, so the differences taken in OnFixedStep cannot turn
// negative.
double Seconds() {
    using Clock = std::chrono::steady_clock;
    return std::chrono::duration<double>(Clock::now().time_since_epoch()).count();
}

void CheckLayer(int layer) {
    if (layer < 0 || layer >= Layers::COUNT)
        throw std::out_of_range("[Physics] Layer " + std::to_string(layer) + " is outside 0..31");
}

} // namespace

// Owns the physics of a world from inside that world's asset store, so the
// physics dies with the world, after every scene object.
class PhysicsWorld::Host : public Component {
public:
    explicit Host(std::unique_ptr<PhysicsWorld> p) : physics(std::move(p)) {}
    Host(const Host&) = delete;
    std::unique_ptr<PhysicsWorld> physics;
};

// Existing physics is returned for whichever world is passed, but new physics is made only for the
// current one: CreateTemplate is given no world to put the holder in.
PhysicsWorld& PhysicsWorld::For(World& world) {
    if (PhysicsWorld* existing = Find(world)) return *existing;
    if (&world != World::CurrentOrNull())
        throw std::logic_error("[Physics] Physics can only be made for the current world");
    GameObject* holder = GameObject::CreateTemplate("[Physics]");
    // The constructor is private, so std::make_unique could not call it.
    std::unique_ptr<PhysicsWorld> made(new PhysicsWorld(world));
    // Taken before the move below, which leaves `made` null.
    PhysicsWorld& ref = *made;
    holder->AddComponent<Host>(std::move(made));
    return ref;
}

PhysicsWorld* PhysicsWorld::Find(const World& world) {
    for (const Registration& r : Registry())
        if (r.world == &world) return r.physics;
    return nullptr;
}

// `_scene` is built from `_gravity`, so `_gravity` must stay declared before it in the class.
PhysicsWorld::PhysicsWorld(World& world)
    : _world(world), _scene(std::make_unique<PhysicsScene>(_gravity)), _buffers(std::make_unique<StepBuffers>()) {
    Registry().push_back({&world, this});
    _world.AddSystem(this);
}

// Leaves the registry first, so Find no longer returns this object. With `_physics` nulled, a
// Rigidbody destroyed later skips its RemoveBody call.
PhysicsWorld::~PhysicsWorld() {
    _world.RemoveSystem(this);
    std::erase_if(Registry(), [this](const Registration& r) { return r.physics == this; });
    // Components that outlive the physics must not reach into it.
    for (const auto& r : _scene->colliders())
        if (Collider* c = r->collider.Get()) {
            c->_record = nullptr;
            c->_physics = nullptr;
        }
    for (const auto& r : _scene->bodies())
        if (Rigidbody* b = r->rigidbody.Get()) {
            b->_record = nullptr;
            b->_physics = nullptr;
        }
    for (const auto& r : _scene->joints())
        if (Joint* j = r->joint.Get()) {
            j->_record = nullptr;
            j->_physics = nullptr;
        }
}

void PhysicsWorld::SetGravity(Vector3 value) {
    _gravity = value;
    _scene->SetGravity(value);
}

void PhysicsWorld::IgnoreLayerCollision(int layerA, int layerB, bool ignore) {
    CheckLayer(layerA);
    CheckLayer(layerB);
    // Already as asked, so nothing is marked dirty: with `ignore` true and layers that do not
    // collide, false == false returns here.
    if (_scene->filter().LayersCollide(layerA, layerB) == !ignore) return;
    _scene->filter().SetLayersCollide(layerA, layerB, !ignore);
    _scene->MarkEverythingDirty();
}

bool PhysicsWorld::GetIgnoreLayerCollision(int layerA, int layerB) const {
    CheckLayer(layerA);
    CheckLayer(layerB);
    return !_scene->filter().LayersCollide(layerA, layerB);
}

std::optional<RaycastHit> PhysicsWorld::Raycast(Vector3 origin, Vector3 direction, float maxDistance,
                                                std::uint32_t layerMask, bool hitTriggers) {
    // The default infinite distance of Physics::Raycast becomes 100000 here.
    return _scene->Raycast(origin, direction, std::min(maxDistance, MAX_RAY_DISTANCE), layerMask, hitTriggers);
}

void PhysicsWorld::SyncTransforms() { _scene->SyncFromTransforms(0, false); }

void PhysicsWorld::OnFixedStep(float dt) {
    StepBuffers& buf = *_buffers;
    const double t0 = Seconds();
    _scene->SetStepLength(dt);
    _scene->SyncFromTransforms(dt, true);
    _scene->Simulate(dt);
    // Has to come before the projectile step, the first to be handed `pairs` and `contacts`;
    // clearing later would lose what it puts there.
    buf.Clear();
    _stats.projectiles = buf.projectiles.Step(*_scene, dt, buf.pairs, buf.contacts);
    const double t1 = Seconds();
    _stats.sweeps = buf.sweeper.Sweep(*_scene, buf.pairs);
    // Poses go out before contacts are refreshed and handlers run, so handlers see Transforms as
    // the step left them.
    _scene->WriteBack();
    _scene->RefreshContacts();
    ContactCollector::Collect(*_scene, buf.pairs, buf.contacts);
    buf.BuildEvents(_scene->tracker());
    // Counted now because the list is emptied after dispatch.
    _stats.enters = static_cast<int>(buf.events.size());
    const double t2 = Seconds();

    buf.dispatcher.Dispatch(buf.events);
    buf.events.clear();
    const double t3 = Seconds();
    _stats.simulateSeconds = t1 - t0;
    _stats.contactSeconds = t2 - t1;
    _stats.dispatchSeconds = t3 - t2;
}

// ------------------------------------------------------------ components

void PhysicsWorld::AddCollider(Collider& c) {
    // A set record means the component has already joined, so a repeated add changes nothing.
    if (c._record) return;
    c._record = _scene->AddCollider(c);
    c._physics = this;
}

void PhysicsWorld::RemoveCollider(Collider& c) {
    if (!c._record) return;
    _scene->RemoveCollider(c._record);
    c._record = nullptr;
    c._physics = nullptr;
}

void PhysicsWorld::ColliderChanged(Collider& c) {
    if (c._record) _scene->MarkColliderDirty(*c._record);
}

void PhysicsWorld::AddBody(Rigidbody& b) {
    if (b._record) return;
    b._record = _scene->AddBody(b);
    b._physics = this;
}

void PhysicsWorld::RemoveBody(Rigidbody& b) {
    if (!b._record) return;
    // The scene needs the record pointer, so it is cleared only afterwards. A body disabled and
    // then destroyed is removed once, as the second call finds no record.
    _scene->RemoveBody(b._record);
    b._record = nullptr;
    b._physics = nullptr;
}

// Only flags the record. Without one there is nothing to flag: the settings stay in the Rigidbody,
// where BodyBuilder::Configure reads them.
void PhysicsWorld::BodyChanged(Rigidbody& b) {
    if (b._record) _scene->MarkBodyDirty(*b._record);
}

void PhysicsWorld::AddJoint(Joint& j) {
    if (j._record) return;
    j._record = _scene->AddJoint(j);
    j._physics = this;
}

void PhysicsWorld::RemoveJoint(Joint& j) {
    if (!j._record) return;
    _scene->RemoveJoint(j._record);
    j._record = nullptr;
    j._physics = nullptr;
}

void PhysicsWorld::JointChanged(Joint& j) {
    if (j._record) _scene->MarkJointDirty(*j._record);
}

} // namespace engine
