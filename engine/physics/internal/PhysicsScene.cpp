/*
 * Ties components to a Bullet world through records. Changes mostly set dirty flags; Flush then
 * attaches colliders, notes which bodies joints hold, rebuilds bodies and builds constraints, in
 * an order where later stages rely on earlier ones. SyncFromTransforms carries poses in from the
 * Transforms, Simulate advances the world, and WriteBack carries dynamic poses out again. A body's
 * solids share one shape placed at its centre of mass, while a trigger or a bodiless collider gets
 * an object of its own. Bodies marked outside keep their record and pose here but are not added to
 * the Bullet world.
 */
#include "engine/physics/internal/PhysicsScene.h"
#include <utility>
#include <algorithm>
#include <cmath>
#include <btBulletDynamicsCommon.h>
#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Joint.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/internal/BodyBuilder.h"
#include "engine/physics/internal/BulletMath.h"
#include "engine/physics/internal/JointBuilder.h"
#include "engine/physics/internal/MaterialCombiner.h"
#include "engine/physics/internal/RayCaster.h"
#include "engine/physics/internal/ShapeBuilder.h"
#include "engine/physics/internal/SimulationWorld.h"

namespace engine::physics_internal {

namespace {

// A collider's key orders its pairs, and so which side of a pair hears of a
// contact first: the instance id, never reused, makes that the creation
// order, whatever registry slots earlier objects left free.
std::uint64_t KeyOf(const Object& o) { return o.GetInstanceId(); }

// Objects join with this group and a mask of -1. The overlap callback set in the constructor
// replaces Bullet's own group and mask test, so pairing is decided by PairFilter.
int FilterGroup(int layer) { return static_cast<int>(Layers::MaskOf(layer)); }

// Takes a record out of its list (the last one fills its slot) and keeps it
// among the spares.
template <class R>
void EraseSlot(std::vector<std::unique_ptr<R>>& list, R* r, std::vector<std::unique_ptr<R>>& spares) {
    const std::size_t i = r->slot;
    // A record that is not in the slot it names is left alone, so a stale pointer's slot cannot
    // evict another record.
    if (i >= list.size() || list[i].get() != r) return;
    std::unique_ptr<R> taken = std::move(list[i]);
    // When r is the last entry there is nothing to move. Otherwise the moved record must learn its
    // new slot, or its own removal would later fail the check above.
    if (i + 1 != list.size()) {
        list[i] = std::move(list.back());
        list[i]->slot = i;
    }
    list.pop_back();
    spares.push_back(std::move(taken));
}

// A spare record made as new, or a new one.
template <class R>
std::unique_ptr<R> TakeSpare(std::vector<std::unique_ptr<R>>& spares) {
    if (spares.empty()) return std::make_unique<R>();
    std::unique_ptr<R> r = std::move(spares.back());
    spares.pop_back();
    r->Renew();
    return r;
}

// Records kept ready from the start, so the first colliders and bodies that
// join during play take no heap.
constexpr int SPARE_RECORDS = 32;

// Contact sets come from a pool the configuration makes, but the list a
// dispatcher keeps of them grows as they are made: making and freeing this
// many at the start leaves it the room, so contacts begun in play take no heap.
constexpr int CONTACT_SETS_AHEAD = 1024;

void MakeRoomForContactSets(btCollisionDispatcher& dispatcher) {
    // The objects need a shape because the dispatcher asks it for the contact breaking threshold
    // when it makes a manifold.
    btSphereShape shape(1);
    btCollisionObject a, b;
    a.setCollisionShape(&shape);
    b.setCollisionShape(&shape);
    std::vector<btPersistentManifold*> made(CONTACT_SETS_AHEAD);
    for (btPersistentManifold*& m : made) m = dispatcher.getNewManifold(&a, &b);
    // Released last first, so the manifold going back is the one at the end of the dispatcher's
    // list.
    for (auto m = made.rbegin(); m != made.rend(); ++m) dispatcher.releaseManifold(*m);
}

} // namespace

PhysicsScene::PhysicsScene(Vector3 gravity)
    : _config(std::make_unique<btDefaultCollisionConfiguration>()),
      _dispatcher(std::make_unique<btCollisionDispatcher>(_config.get())),
      _contactDispatcher(std::make_unique<btCollisionDispatcher>(_config.get())),
      _broadphase(std::make_unique<btDbvtBroadphase>()),
      _solver(std::make_unique<btSequentialImpulseConstraintSolver>()),
      _dynamics(std::make_unique<SimulationWorld>(_dispatcher.get(), _broadphase.get(), _solver.get(), _config.get())),
      _gravity(gravity) {
    MaterialCombiner::Install();
    // The pair cache keeps a plain pointer to _filter, so the filter must outlive the world; the
    // destructor sees to that.
    _dynamics->getPairCache()->setOverlapFilterCallback(&_filter);
    _dynamics->setGravity(BulletMath::ToBt(gravity));
    _bodies.reserve(256);
    _colliders.reserve(512);
    _writeOrder.reserve(256);
    MakeRoomForContactSets(*_dispatcher);
    MakeRoomForContactSets(*_contactDispatcher);
    _spareBodies.reserve(256);
    _spareColliders.reserve(512);
    for (int i = 0; i < SPARE_RECORDS; ++i) {
        _spareColliders.push_back(std::make_unique<ColliderRecord>());
        _spareBodies.push_back(std::make_unique<BodyRecord>());
        // Mass 0, no motion state and the empty shape are enough to construct the body;
        // RebuildBody gives it its real shape and settings.
        btRigidBody::btRigidBodyConstructionInfo info(0, nullptr, &_empty);
        _spareBodies.back()->object.Make(info);
    }
}

PhysicsScene::~PhysicsScene() {
    // Constraints go first because they refer to the rigid bodies, then the objects leave the
    // world before their records are freed.
    for (auto& j : _joints) DestroyConstraint(*j);
    for (auto& c : _colliders)
        if (c->object && c->inSimulation) _dynamics->removeCollisionObject(c->object.get());
    for (auto& b : _bodies) LeaveSimulation(*b);
    _joints.clear();
    // Bodies are freed before colliders, since a body's shape refers to the shapes its collider
    // records own.
    _bodies.clear();
    _colliders.clear();
    // Members are destroyed in reverse order of declaration, which would take _filter and _empty
    // away before the world. Resetting it here ends the world while they still exist.
    _dynamics.reset();
}

// ------------------------------------------------------------------ records

ColliderRecord* PhysicsScene::AddCollider(Collider& c) {
    std::unique_ptr<ColliderRecord> r = TakeSpare(_spareColliders);
    r->collider = Ref<Collider>(c);
    r->key = KeyOf(c);
    r->slot = _colliders.size();
    ColliderRecord* raw = r.get();
    _colliders.push_back(std::move(r));
    // Nothing enters the Bullet world yet; attaching waits for the next Flush.
    _dirty = true;
    return raw;
}

void PhysicsScene::RemoveCollider(ColliderRecord* r) {
    if (!r) return;
    // Detaching comes before the record moves to the spares, because the world and the body's
    // lists hold plain pointers to it.
    DetachCollider(*r);
    _tracker.Forget(r->key);
    EraseSlot(_colliders, r, _spareColliders);
    _dirty = true;
}

BodyRecord* PhysicsScene::AddBody(Rigidbody& rb) {
    std::unique_ptr<BodyRecord> r = TakeSpare(_spareBodies);
    r->rigidbody = Ref<Rigidbody>(rb);
    r->slot = _bodies.size();
    const Transform& t = rb.transform();
    // Starting from the Transform's own pose means the first SyncBody sees no difference and does
    // not take the new body for a teleported one.
    r->writtenPosition = t.position();
    r->writtenRotation = t.rotation();
    btRigidBody::btRigidBodyConstructionInfo info(0, nullptr, &_empty);
    info.m_startWorldTransform = BulletMath::ToBt(r->writtenPosition, r->writtenRotation);
    r->object.Make(info);
    r->object->setUserPointer(r.get());
    BodyRecord* raw = r.get();
    _bodies.push_back(std::move(r));
    // Colliders below it may now belong to it.
    rb.gameObject().GetComponentsInChildren(_collidersBelow, true);
    for (Collider* c : _collidersBelow)
        if (c->_record) c->_record->attachDirty = true;
    // Room for them now, so attaching a solid later (a thrown body's collider
    // enabled) does not allocate in that frame.
    raw->solids.reserve(_collidersBelow.size());
    _collidersBelow.clear();
    // A joint may already name it.
    if (!_joints.empty()) _jointsChanged = true;
    _dirty = true;
    return raw;
}

void PhysicsScene::RemoveBody(BodyRecord* r) {
    if (!r) return;
    // Constraints hold references to the rigid body, so they go before it leaves. Marking the
    // joint dirty has FlushJoints look at it afresh.
    for (auto& j : _joints)
        if (j->bodyA == r || j->bodyB == r) {
            DestroyConstraint(*j);
            j->dirty = true;
        }
    LeaveSimulation(*r);
    // Solids have no object of their own to remove. Marked for attachment, they look up the
    // hierarchy again in the next Flush and join another body or become static.
    for (ColliderRecord* s : r->solids) {
        s->body = nullptr;
        s->childIndex = -1;
        s->attachDirty = true;
    }
    // Triggers do have their own objects, made as kinematic followers of this body, so these are
    // removed and later made anew.
    for (ColliderRecord* t : r->triggers) {
        if (t->object && t->inSimulation) _dynamics->removeCollisionObject(t->object.get());
        t->inSimulation = false;
        t->object.reset();
        t->body = nullptr;
        t->attachDirty = true;
    }
    r->solids.clear();
    r->triggers.clear();
    EraseSlot(_bodies, r, _spareBodies);
    _dirty = true;
}

JointRecord* PhysicsScene::AddJoint(Joint& j) {
    auto r = std::make_unique<JointRecord>();
    r->joint = Ref<Joint>(j);
    JointRecord* raw = r.get();
    _joints.push_back(std::move(r));
    _jointsChanged = true;
    _dirty = true;
    return raw;
}

void PhysicsScene::RemoveJoint(JointRecord* r) {
    if (!r) return;
    DestroyConstraint(*r);
    std::erase_if(_joints, [r](const auto& p) { return p.get() == r; });
    // The bodies it held may now qualify for stepping outside the simulation, which NoteJoints
    // works out.
    _jointsChanged = true;
    _dirty = true;
}

void PhysicsScene::MarkColliderDirty(ColliderRecord& r) {
    r.attachDirty = true;
    _dirty = true;
}

void PhysicsScene::MarkBodyDirty(BodyRecord& r) {
    r.configDirty = true;
    _dirty = true;
}

void PhysicsScene::MarkJointDirty(JointRecord& r) {
    r.dirty = true;
    _jointsChanged = true;
    _dirty = true;
}

void PhysicsScene::MarkEverythingDirty() {
    // Bullet asks the overlap filter when a pair is formed, so pairs that already exist would keep
    // the old rule. Taking objects out and adding them again forms the pairs anew.
    for (auto& c : _colliders) c->attachDirty = true;
    for (auto& b : _bodies) b->configDirty = true;
    _dirty = true;
}

void PhysicsScene::SetGravity(Vector3 g) {
    _gravity = g;
    _dynamics->setGravity(BulletMath::ToBt(g));
    // Gravity reaches a body through BodyBuilder::Configure, which runs only in RebuildBody.
    for (auto& b : _bodies) b->configDirty = true;
    _dirty = true;
}

void PhysicsScene::SetStepLength(float dt) {
    // Written as a negated comparison so that NaN is refused along with zero and negative lengths.
    // An unchanged length returns early, which spares rebuilding the bodies.
    if (!(dt > 0) || dt == _stepLength) return;
    _stepLength = dt;
    for (auto& b : _bodies) b->configDirty = true;
    _dirty = true;
}

// -------------------------------------------------------------- attachment

void PhysicsScene::DetachCollider(ColliderRecord& r) {
    if (r.object) {
        // The object leaves the world before it is destroyed, and the shape is freed at the very
        // end, when neither this object nor a body's compound uses it any more. A record that was
        // never attached passes through unharmed.
        if (r.inSimulation) _dynamics->removeCollisionObject(r.object.get());
        r.object.reset();
    }
    r.inSimulation = false;
    if (BodyRecord* b = r.body) {
        const bool solid = std::erase(b->solids, &r) > 0;
        // Whether the body may be a projectile depends on its triggers.
        if (std::erase(b->triggers, &r) > 0) MarkBodyDirty(*b);
        // The body's shape refers to this collider's shape: take it out first.
        if (solid) PullOut(*b);
        r.body = nullptr;
    }
    r.childIndex = -1;
    r.shape.reset();
}

void PhysicsScene::PullOut(BodyRecord& b) {
    // The body gets the empty shape before its compound is freed, so it is not left pointing at a
    // dead one. It stays out of the simulation until RebuildBody, which shapeDirty asks for.
    LeaveSimulation(b);
    b.object->setCollisionShape(&_empty);
    b.compound.reset();
    b.shapeDirty = true;
    _dirty = true;
}

void PhysicsScene::AddOwnObject(ColliderRecord& r, const btTransform& pose) {
    r.object.Make();
    r.object->setCollisionShape(r.shape.get());
    // The pointer is stored as void* and read back as ProxyInfo*, so ProxyInfo has to sit at the
    // start of the record.
    r.object->setUserPointer(&r);
    // With a body this is a trigger that the code moves along, hence kinematic; without one it is
    // a static collider. The no-response flag lets a trigger detect overlaps without pushing
    // anything.
    int flags = r.body ? btCollisionObject::CF_KINEMATIC_OBJECT : btCollisionObject::CF_STATIC_OBJECT;
    if (r.isTrigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    r.object->setCollisionFlags(flags);
    r.object->forceActivationState(DISABLE_DEACTIVATION);
    MaterialCombiner::Apply(*r.object, r.material);
    r.object->setWorldTransform(pose);
    r.object->setInterpolationWorldTransform(pose);
    // Added last, because Bullet takes the broadphase bounds from the shape and pose, and the
    // filter reads the record through the user pointer.
    _dynamics->addCollisionObject(r.object.get(), FilterGroup(r.layer), -1);
    r.inSimulation = true;
}

btTransform PhysicsScene::StaticPose(const ColliderRecord& r) const {
    return BulletMath::ToBt(r.lastPosition, r.lastRotation) * r.local;
}

void PhysicsScene::AttachCollider(ColliderRecord& r) {
    // Starting from a detached record lets the same path serve a first attachment and any later
    // change.
    DetachCollider(r);
    r.attachDirty = false;
    ++r.attachments;
    Collider* c = r.collider.Get();
    if (!c) return;
    const GameObject& g = c->gameObject();
    const Transform& t = c->transform();
    // Layer and scale are remembered as built, for NoticeChanges to compare with the live values.
    r.layer = g.layer;
    r.isTrigger = c->isTrigger();
    r.material = c->material();
    r.builtShape = c->shape();
    r.builtScale = t.lossyScale();
    const ShapeBuilder::Result built = ShapeBuilder::Build(r.builtShape, r.builtScale, r.shape);
    r.minHalfExtent = built.minHalfExtent;
    r.boundingRadius = built.boundingRadius;
    r.lastPosition = t.position();
    r.lastRotation = t.rotation();

    Rigidbody* rb = g.GetComponentInParent<Rigidbody>();
    // A Rigidbody without a record does not count as a body, and the collider is attached as
    // static.
    BodyRecord* body = rb ? rb->_record : nullptr;
    r.body = body;
    if (!body) {
        // Only the offset of the centre is kept here, as StaticPose supplies the rotation.
        // Unrotated at (3,0,0) with a scaled centre of (0,1,0), the object sits at (3,1,0).
        r.local = btTransform(btQuaternion::getIdentity(), BulletMath::ToBt(built.scaledCenter));
        AddOwnObject(r, StaticPose(r));
        return;
    }
    // Pose relative to the body's origin, fixed from now on.
    const Transform& bt = rb->transform();
    const Quaternion inv = Quaternion::Inverse(bt.rotation());
    const Vector3 centre = t.TransformPoint(r.builtShape.center);
    // With an unrotated body at (10,0,0) and the collider's centre at (12,1,0), the local position
    // is (2,1,0). Scale is already in the shape, so only position and rotation are stored.
    r.local = BulletMath::ToBt(inv * (centre - bt.position()), inv * t.rotation());
    if (r.isTrigger) {
        body->triggers.push_back(&r);
        MarkBodyDirty(*body);
        AddOwnObject(r, body->ObjectPose() * r.local);
    } else {
        // A solid gets no object of its own. PullOut marks the body, and the same Flush rebuilds
        // it with the new part after all colliders are attached.
        body->solids.push_back(&r);
        PullOut(*body);
    }
}

void PhysicsScene::RebuildBody(BodyRecord& b) {
    Rigidbody* rb = b.rigidbody.Get();
    if (!rb) return;
    LeaveSimulation(b);
    // Read before com changes and applied again with the new com, so the body's origin stays put.
    // If com moves from (0,0,0) to (0,1,0) with the origin at zero, the Bullet body goes to
    // (0,1,0) and the Transform need not move.
    const btTransform objectPose = b.ObjectPose();
    b.compound.reset();
    btCollisionShape* shape = &_empty;
    btTransform com = btTransform::getIdentity();
    // Inertia for a mass of 1, used as it stands when the body has no solids; the branches below
    // replace it.
    btVector3 unitInertia(1.0f / 6, 1.0f / 6, 1.0f / 6);
    if (b.solids.size() == 1) {
        // One part: the body sits at the part's centre, and the shape needs no compound.
        ColliderRecord& only = *b.solids[0];
        shape = only.shape.get();
        // With no compound there is no child to index; ColliderOf returns the only solid whatever
        // part it is asked for.
        only.childIndex = -1;
        com = only.local;
        only.shape->calculateLocalInertia(1, unitInertia);
    } else if (!b.solids.empty()) {
        // The first argument turns off the compound's own bounding tree; the second reserves room
        // for the children.
        b.compound = std::make_unique<btCompoundShape>(false, static_cast<int>(b.solids.size()));
        btAlignedObjectArray<btScalar> masses;
        float volume = 0;
        for (std::size_t i = 0; i < b.solids.size(); ++i) {
            b.compound->addChildShape(b.solids[i]->local, b.solids[i]->shape.get());
            // Child i of the compound must stay solids[i], because ColliderOf uses Bullet's part
            // index directly on that list.
            b.solids[i]->childIndex = static_cast<int>(i);
            masses.push_back(ShapeBuilder::Volume(*b.solids[i]->shape));
            volume += masses[static_cast<int>(i)];
        }
        // Parts share a total mass of 1 by volume: volumes 1 and 3 give 0.25 and 0.75. If the
        // total volume is 0, the shares are equal, so four parts get 0.25 each and nothing is
        // divided by zero.
        for (int i = 0; i < masses.size(); ++i)
            masses[i] = volume > 0 ? masses[i] / volume : 1.0f / static_cast<float>(masses.size());
        b.compound->calculatePrincipalAxisTransform(&masses[0], com, unitInertia);
        // Bullet wants the centre of mass at the shape's origin and the inertia along its axes, so
        // children are moved into that frame. With com at (1,0,0) and no turn, a part at (3,0,0)
        // goes to (2,0,0).
        const btTransform toPrincipal = com.inverse();
        for (std::size_t i = 0; i < b.solids.size(); ++i)
            b.compound->updateChildTransform(static_cast<int>(i), toPrincipal * b.solids[i]->local, false);
        // The updates above were told not to refresh the bounds, so this does it once for all
        // children.
        b.compound->recalculateLocalAabb();
        shape = b.compound.get();
    }
    b.com = com;
    b.comInverse = com.inverse();
    b.unitInertia = unitInertia;
    b.object->setCollisionShape(shape);
    b.object->setWorldTransform(objectPose * com);
    b.object->setInterpolationWorldTransform(objectPose * com);
    BodyBuilder::Configure(b, *rb, _gravity, _stepLength);
    b.shapeDirty = b.configDirty = false;
    // The layer must be current before JoinSimulation, which uses it as filter group and as index
    // of the projectile count. It must not change earlier, as LeaveSimulation needs the old one.
    b.layer = rb->gameObject().layer;
    JoinSimulation(b, *rb);
    // Keeps Bullet from putting a resting body to sleep.
    b.object->forceActivationState(DISABLE_DEACTIVATION);
}

bool PhysicsScene::IsProjectile(const BodyRecord& b, const Rigidbody& rb) {
    // Comparing with the whole mask demands all of its bits; a plain test for nonzero would accept
    // a body with a single axis locked.
    const bool locked = (rb.constraints() & Rigidbody::FreezeRotation) == Rigidbody::FreezeRotation;
    // The layer indexes _projectilesOnLayer, so a body on a layer out of range stays in the
    // ordinary simulation.
    const bool counted = b.layer >= 0 && b.layer < Layers::COUNT;
    return b.continuous && locked && counted && !b.solids.empty() && b.triggers.empty() && !b.jointed;
}

bool PhysicsScene::SteppedOutside(const BodyRecord& b, const Rigidbody& rb) {
    return IsProjectile(b, rb) || (b.solids.empty() && b.triggers.empty() && !b.jointed);
}

void PhysicsScene::JoinSimulation(BodyRecord& b, const Rigidbody& rb) {
    b.outside = SteppedOutside(b, rb);
    b.projectile = b.outside && !b.solids.empty();
    if (b.projectile)
        ++_projectilesOnLayer[static_cast<std::size_t>(b.layer)];
    else if (!b.outside)
        _dynamics->addRigidBody(b.object.get(), FilterGroup(b.layer), -1);
    // Set for outside bodies as well, so it does not prove that the body is in the Bullet world.
    // Code that needs that must also check outside, as FlushJoints does.
    b.inSimulation = true;
}

void PhysicsScene::LeaveSimulation(BodyRecord& b) {
    if (b.inSimulation) {
        // Undoes exactly what JoinSimulation did, judging by the flags and layer it left. With
        // inSimulation cleared afterwards, a second call neither lowers the count again nor
        // removes the body twice.
        if (b.projectile)
            --_projectilesOnLayer[static_cast<std::size_t>(b.layer)];
        else if (!b.outside)
            _dynamics->removeRigidBody(b.object.get());
    }
    b.inSimulation = false;
    b.outside = b.projectile = false;
    for (int i = 0; i < b.touchingCount; ++i) CloseTouch(b.touching[static_cast<std::size_t>(i)]);
    b.touchingCount = 0;
}

void PhysicsScene::CloseTouch(BodyRecord::Touch& touch) {
    if (touch.contact) {
        // The algorithm lives in memory the dispatcher handed out, so it is destroyed by hand and
        // the memory returned there; delete would be wrong.
        touch.contact->~btCollisionAlgorithm();
        _contactDispatcher->freeCollisionAlgorithm(touch.contact);
    }
    touch = {};
}

ColliderRecord* PhysicsScene::RecordOf(const Collider& c) { return c._record; }

bool PhysicsScene::ProjectilesIn(std::uint32_t layerMask) const {
    for (std::size_t layer = 0; layer < _projectilesOnLayer.size(); ++layer)
        if (_projectilesOnLayer[layer] > 0 && (layerMask >> layer) & 1u) return true;
    return false;
}

void PhysicsScene::NoteJoints() {
    _jointsChanged = false;
    for (auto& b : _bodies) {
        const Rigidbody* rb = b->rigidbody.Get();
        bool held = false;
        for (const auto& jr : _joints) {
            const Joint* j = jr->joint.Get();
            if (rb && j && (j->GetComponent<Rigidbody>() == rb || j->connectedBody().Get() == rb)) held = true;
        }
        // Only a body whose state flips is rebuilt. The rebuild lets JoinSimulation decide again
        // whether it is stepped outside.
        if (held != b->jointed) {
            b->jointed = held;
            b->configDirty = true;
        }
    }
}

void PhysicsScene::Flush() {
    if (!_dirty) return;
    _dirty = false;
    // Colliders come first because attaching them marks bodies for rebuilding. NoteJoints precedes
    // the rebuild, which reads jointed, and constraints come last because they need bodies already
    // in the simulation.
    for (std::size_t i = 0; i < _colliders.size(); ++i)
        if (_colliders[i]->attachDirty) AttachCollider(*_colliders[i]);
    if (_jointsChanged) NoteJoints();
    for (auto& b : _bodies)
        if (b->shapeDirty || b->configDirty) RebuildBody(*b);
    FlushJoints();
    // Attaching and detaching raise the flag again for work the loops above have just done, so it
    // is cleared a second time.
    _dirty = false;
}

// ------------------------------------------------------------------ joints

void PhysicsScene::DestroyConstraint(JointRecord& j) {
    if (!j.constraint) return;
    // The world holds a plain pointer to the constraint, so it is removed before being freed.
    _dynamics->removeConstraint(j.constraint.get());
    j.constraint.reset();
    j.bodyA = j.bodyB = nullptr;
}

void PhysicsScene::FlushJoints() {
    for (auto& jr : _joints) {
        Joint* j = jr->joint.Get();
        if (!j) continue;
        Rigidbody* own = j->GetComponent<Rigidbody>();
        BodyRecord* a = own ? own->_record : nullptr;
        const Ref<Rigidbody> connected = j->connectedBody();
        Rigidbody* other = connected.Get();
        BodyRecord* b = other ? other->_record : nullptr;
        // A handle that is set but no longer leads to a body means the joint waits; it must not be
        // tied to the world as if no other body had been named.
        const bool wantsOther = !connected.Handle().IsNull();
        auto simulated = [](const BodyRecord* r) { return r && r->inSimulation && !r->outside; };
        const bool ready = simulated(a) && (!wantsOther || (simulated(b) && b != a));
        // A constraint is dropped when its settings changed, a body left the simulation, or either
        // side is now a different record.
        if (jr->constraint && (jr->dirty || !ready || jr->bodyA != a || jr->bodyB != b)) DestroyConstraint(*jr);
        jr->dirty = false;
        if (jr->constraint || !ready) continue;
        // Without a second body the builder gets nullptr for that side. If it returns no
        // constraint, the joint is tried again in a later Flush.
        jr->constraint = JointBuilder::Build(*j, *a->object, b ? b->object.get() : nullptr);
        if (!jr->constraint) continue;
        // Bullet's second argument disables collisions between the linked bodies, hence the
        // negation.
        _dynamics->addConstraint(jr->constraint.get(), !j->enableCollision());
        jr->bodyA = a;
        jr->bodyB = b;
    }
}

// -------------------------------------------------------------- following

bool PhysicsScene::NoticeChanges() {
    bool changed = false;
    for (auto& r : _colliders) {
        // Already waiting for Flush, so comparing it would add nothing.
        if (r->attachDirty) continue;
        Collider* c = r->collider.Get();
        if (!c) continue;
        const Transform& t = c->transform();
        // Shape settings report their changes; the layer and scale do not.
        if (c->gameObject().layer != r->layer || !(t.lossyScale() == r->builtScale)) {
            r->attachDirty = true;
            changed = true;
        }
    }
    for (auto& b : _bodies) {
        Rigidbody* rb = b->rigidbody.Get();
        if (rb && rb->gameObject().layer != b->layer && !b->configDirty) {
            b->configDirty = true;
            changed = true;
        }
    }
    return changed;
}

void PhysicsScene::PlaceTriggers(BodyRecord& b) {
    if (b.triggers.empty()) return;
    // A trigger's local pose is relative to the body's origin, not its centre of mass, so the
    // object pose is used rather than Bullet's world transform.
    const btTransform pose = b.ObjectPose();
    for (ColliderRecord* t : b.triggers)
        if (t->object) {
            t->object->setWorldTransform(pose * t->local);
            t->object->setInterpolationWorldTransform(pose * t->local);
        }
}

void PhysicsScene::SyncBody(BodyRecord& b, float dt, bool forStep) {
    Rigidbody* rb = b.rigidbody.Get();
    if (!rb || !b.inSimulation) return;
    Transform& t = rb->transform();
    btRigidBody& body = *b.object;
    const btTransform current = body.getWorldTransform();
    const btTransform& com = b.com;
    Vector3 position = t.position();
    Quaternion rotation = t.rotation();
    const bool moveAsked = rb->_hasMovePosition || rb->_hasMoveRotation;
    if (rb->_hasMovePosition) position = rb->_movePosition;
    if (rb->_hasMoveRotation) rotation = rb->_moveRotation.Normalized();
    // Move requests are used up by one sync; otherwise the body would be held at the same target
    // in later steps.
    rb->_hasMovePosition = rb->_hasMoveRotation = false;
    if (moveAsked) {
        t.SetPosition(position);
        t.SetRotation(rotation);
    }
    if (b.kinematic) {
        const btTransform target = BulletMath::ToBt(position, rotation) * com;
        if (forStep) {
            // The start is the pose before the move, so a kinematic body's sweep covers its whole
            // path. Moving 0.1 in a step of 0.02 records a velocity of 5; a step of 0 records
            // none.
            b.sweepFrom = current;
            b.velocityBefore = dt > 0 ? (target.getOrigin() - current.getOrigin()) / dt : btVector3(0, 0, 0);
        }
        body.setWorldTransform(target);
        b.writtenPosition = t.position();
        b.writtenRotation = t.rotation();
    } else {
        // A dynamic body is moved only if its Transform differs from what was last written,
        // meaning that code moved it. Otherwise Bullet's pose stands and is not overwritten by a
        // rounded copy.
        if (moveAsked || !(position == b.writtenPosition) || !(rotation == b.writtenRotation)) {
            const btTransform target = BulletMath::ToBt(position, rotation) * com;
            body.setWorldTransform(target);
            body.setInterpolationWorldTransform(target);
            b.writtenPosition = t.position();
            b.writtenRotation = t.rotation();
        }
        if (forStep) {
            // Taken after any teleport, so the jump itself is not part of the sweep.
            b.sweepFrom = body.getWorldTransform();
            b.velocityBefore = body.getLinearVelocity();
        }
    }
    PlaceTriggers(b);
}

void PhysicsScene::SyncFromTransforms(float dt, bool forStep) {
    Flush();
    // Finds the changes that nobody reported. The second Flush applies them before poses are
    // synced.
    if (NoticeChanges()) {
        _dirty = true;
        Flush();
    }
    for (auto& r : _colliders) {
        // Colliders with a body are skipped: solids are part of its shape, and triggers are placed
        // by PlaceTriggers.
        if (r->body || !r->object) continue;
        Collider* c = r->collider.Get();
        if (!c) continue;
        const Transform& t = c->transform();
        const Vector3 p = t.position();
        const Quaternion q = t.rotation();
        if (p == r->lastPosition && q == r->lastRotation) continue;
        r->lastPosition = p;
        r->lastRotation = q;
        r->object->setWorldTransform(StaticPose(*r));
    }
    for (auto& b : _bodies)
        if (!forStep || !b->outside) SyncBody(*b, dt, forStep);
}

void PhysicsScene::Simulate(float dt) {
    Flush();
    // With 0 substeps Bullet takes one step of exactly dt, without saving up leftover time or
    // interpolating.
    _dynamics->stepSimulation(dt, 0, dt);
}

void PhysicsScene::WriteBack() {
    _writeOrder.clear();
    bool nested = false;
    for (auto& b : _bodies) {
        // The mark is cleared even for bodies skipped below, so it counts for one WriteBack only.
        const bool written = std::exchange(b->writtenOutside, false);
        if (!b->inSimulation) continue;
        b->hasPrevious = true;
        // A kinematic body follows its Transform, so there is no pose to write, only triggers to
        // bring along.
        if (b->kinematic) {
            PlaceTriggers(*b);
            continue;
        }
        if (written) continue;
        Rigidbody* rb = b->rigidbody.Get();
        if (!rb || (b->outside && !rb->gameObject().parent())) continue;
        int depth = 0;
        for (const GameObject* g = rb->gameObject().parent(); g; g = g->parent()) ++depth;
        b->depth = depth;
        nested = nested || depth > 0;
        _writeOrder.push_back(b.get());
    }
    // Writing a parent moves the Transforms below it, so children must be written later to end at
    // their own pose. The slot settles ties, as std::sort does not keep equal entries in order;
    // with no nesting the sort is skipped.
    if (nested)
        std::sort(_writeOrder.begin(), _writeOrder.end(), [](const BodyRecord* x, const BodyRecord* y) {
            return x->depth != y->depth ? x->depth < y->depth : x->slot < y->slot;
        });
    for (BodyRecord* b : _writeOrder) WriteBody(*b);
}

void PhysicsScene::WriteBody(BodyRecord& b) {
    Transform& t = b.rigidbody->transform();
    const btTransform pose = b.ObjectPose();
    t.SetPosition(BulletMath::FromBt(pose.getOrigin()));
    // Read back from the Transform instead of copied from the pose, so SyncBody's exact comparison
    // holds even if a parent's transform rounds the value.
    b.writtenPosition = t.position();
    // A projectile does not turn: its Transform keeps the rotation it gave.
    if (b.projectile) return;
    t.SetRotation(BulletMath::RotationOf(pose));
    b.writtenRotation = t.rotation();
    PlaceTriggers(b);
}

void PhysicsScene::RefreshContacts() { _dynamics->performDiscreteCollisionDetection(); }

// ------------------------------------------------------------------ queries

ColliderRecord* PhysicsScene::ColliderOf(const btCollisionObject* object, int part) const {
    if (!object) return nullptr;
    auto* info = static_cast<ProxyInfo*>(object->getUserPointer());
    if (!info) return nullptr;
    // An object of its own leads straight to its collider. For a body, the part index picks among
    // the solids, and an index outside the list gives nullptr.
    if (info->kind == ProxyInfo::Kind::Collider) return static_cast<ColliderRecord*>(info);
    BodyRecord* b = info->body;
    if (b->solids.empty()) return nullptr;
    if (!b->compound) return b->solids.front();
    if (part < 0 || static_cast<std::size_t>(part) >= b->solids.size()) return nullptr;
    return b->solids[static_cast<std::size_t>(part)];
}

std::optional<RaycastHit> PhysicsScene::Raycast(Vector3 origin, Vector3 direction, float maxDistance,
                                                std::uint32_t layerMask, bool hitTriggers) {
    // Applies pending structural changes so the ray meets current shapes. Moved Transforms are not
    // read here; SyncFromTransforms does that.
    Flush();
    std::optional<RaycastHit> hit = RayCaster::Cast(*this, origin, direction, maxDistance, layerMask, hitTriggers);
    // Projectiles are not in the Bullet world, so the first cast cannot meet them. The second pass
    // is given the hit found so far and is skipped when no projectile is on a layer of the mask.
    if (ProjectilesIn(layerMask)) RayCaster::CastAtProjectiles(*this, origin, direction, maxDistance, layerMask, hit);
    return hit;
}

} // namespace engine::physics_internal
