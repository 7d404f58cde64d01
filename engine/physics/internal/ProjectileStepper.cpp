#include "engine/physics/internal/ProjectileStepper.h"
#include <algorithm>
#include <cmath>
#include <utility>
#include <btBulletDynamicsCommon.h>
#include "engine/core/GameObject.h"
#include "engine/physics/Collision.h"
#include "engine/physics/internal/ContactCollector.h"
#include "engine/physics/internal/ContactSolver.h"
#include "engine/physics/internal/PhysicsScene.h"

namespace engine::physics_internal {

namespace {

// What is this close to a part's path counts as near it: the simulation's
// contact breaking threshold, by which its pairs outlast the touch of their
// bounds and its contact sets keep points until the surfaces part by that.
constexpr float KEEP_DISTANCE = 0.02f;

btCollisionObject* ObjectOf(const ColliderRecord& r) {
    if (r.object) return r.object.get();
    return r.body ? r.body->object.get() : nullptr;
}

btTransform PoseOf(const ColliderRecord& r) {
    return r.object ? r.object->getWorldTransform() : r.body->ObjectPose() * r.local;
}

SweptShape ShapeOf(const ColliderRecord& r, const btTransform& pose) {
    if (r.builtShape.type == Collider::Shape::Type::Sphere)
        return SweptShape::Sphere(pose.getOrigin(), static_cast<const btSphereShape&>(*r.shape).getRadius());
    const auto& box = static_cast<const btBoxShape&>(*r.shape);
    SweptShape s = SweptShape::Box(pose, box.getHalfExtentsWithMargin());
    s.margin = box.getMargin();
    return s;
}

// Appends the simulation objects of a broadphase tree whose bounds meet a box.
void Gather(const btDbvt& tree, const btDbvtVolume& volume, std::vector<const btDbvtNode*>& stack,
            std::vector<const btCollisionObject*>& found) {
    if (!tree.m_root) return;
    stack.clear();
    stack.push_back(tree.m_root);
    while (!stack.empty()) {
        const btDbvtNode* node = stack.back();
        stack.pop_back();
        if (!Intersect(node->volume, volume)) continue;
        if (node->isinternal()) {
            stack.push_back(node->childs[0]);
            stack.push_back(node->childs[1]);
        } else {
            const auto* proxy = static_cast<const btBroadphaseProxy*>(node->data);
            found.push_back(static_cast<const btCollisionObject*>(proxy->m_clientObject));
        }
    }
}

// The first touch of a part along its move, as the simulation's swept
// test finds it: surfaces it leaves do not count.
struct FirstTouch : btCollisionWorld::ConvexResultCallback {
    explicit FirstTouch(const btVector3& m) : motion(m) {}
    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool normalInWorldSpace) override {
        const btVector3 n = normalInWorldSpace
            ? r.m_hitNormalLocal
            : r.m_hitCollisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
        if (n.dot(motion) < 0) fraction = std::min(fraction, static_cast<float>(r.m_hitFraction));
        return m_closestHitFraction;
    }
    btVector3 motion;
    float fraction = 1;
};

// The points of a kept contact set between a solid (body 0) and the
// projectile (body 1), after the simulation's own algorithm for the two
// shapes has run on them as they stand: new points join, old ones move
// with the bodies and go once the surfaces part, as in the simulation.
struct Points {
    struct Point {
        btManifoldPoint* point = nullptr;
        // Whether the solid is the point's body A (else the projectile is).
        bool solidIsA = true;
        // The projectile's part (its shape's child index).
        int part = -1;

        // Unit normal from the solid toward the projectile.
        btVector3 Out() const { return solidIsA ? -point->m_normalWorldOnB : point->m_normalWorldOnB; }
        btVector3 OnSolid() const { return solidIsA ? point->getPositionWorldOnA() : point->getPositionWorldOnB(); }
    };

    Points(PhysicsScene& scene, btCollisionAlgorithm& contact, btCollisionObject& solid, const ColliderRecord& other,
           btCollisionObject& projectile, btManifoldArray& sets) {
        const btCollisionObjectWrapper a(nullptr, solid.getCollisionShape(), &solid, solid.getWorldTransform(), -1, -1);
        const btCollisionObjectWrapper b(nullptr, projectile.getCollisionShape(), &projectile,
                                         projectile.getWorldTransform(), -1, -1);
        btManifoldResult result(&a, &b);
        contact.processCollision(&a, &b, scene.dynamics().getDispatchInfo(), &result);
        sets.resizeNoInitialize(0);
        contact.getAllContactManifolds(sets);
        for (int m = 0; m < sets.size(); ++m)
            for (int i = 0; i < sets[m]->getNumContacts() && count < static_cast<int>(points.size()); ++i) {
                btManifoldPoint& pt = sets[m]->getContactPoint(i);
                const bool solidIsA = sets[m]->getBody0() == &solid;
                if (scene.ColliderOf(&solid, solidIsA ? pt.m_index0 : pt.m_index1) != &other) continue;
                points[static_cast<std::size_t>(count++)] = {&pt, solidIsA, solidIsA ? pt.m_index1 : pt.m_index0};
            }
    }

    std::array<Point, Collision::MAX_CONTACTS> points;
    int count = 0;
};

// A new contact set for a solid and the projectile, by the simulation's
// algorithm for their shapes (null where there is none).
btCollisionAlgorithm* Open(PhysicsScene& scene, btCollisionObject& solid, btCollisionObject& projectile) {
    const btCollisionObjectWrapper a(nullptr, solid.getCollisionShape(), &solid, solid.getWorldTransform(), -1, -1);
    const btCollisionObjectWrapper b(nullptr, projectile.getCollisionShape(), &projectile,
                                     projectile.getWorldTransform(), -1, -1);
    return scene.contactDispatcher().findAlgorithm(&a, &b, nullptr, BT_CONTACT_POINT_ALGORITHMS);
}

// The solid a kept contact set was made for, if it is still that solid.
ColliderRecord* StillTouched(const BodyRecord::Touch& touch) {
    Collider* c = touch.other.Get();
    ColliderRecord* r = c ? PhysicsScene::RecordOf(*c) : nullptr;
    return r && touch.contact && ObjectOf(*r) == touch.object && r->attachments == touch.attachment ? r : nullptr;
}

// Velocity of a solid at a point (zero for a static collider).
btVector3 VelocityAt(const ColliderRecord& r, const btVector3& point) {
    if (!r.body || !r.body->inSimulation) return btVector3(0, 0, 0);
    const btRigidBody& b = *r.body->object;
    return b.getLinearVelocity() + b.getAngularVelocity().cross(point - b.getWorldTransform().getOrigin());
}

} // namespace

bool ProjectileStepper::MayTouch(const Near& n, const btVector3& motion, float at) {
    return Overlap(n, motion, !n.boxes, at, at);
}

bool ProjectileStepper::Touches(const BodyRecord& b, const ColliderRecord& solid) {
    for (int t = 0; t < b.touchingCount; ++t)
        if (b.touching[static_cast<std::size_t>(t)].other.Handle() == solid.collider.Handle()) return true;
    return false;
}

bool ProjectileStepper::Overlap(const Near& n, const btVector3& motion, bool wide, float from, float to) {
    if (n.boxes) return (wide ? n.wide : n.exact).Overlaps(from, to);
    return ShapeSweep::Meets(*n.mover, motion, n.other, wide ? KEEP_DISTANCE : 0, from, to);
}

ProjectileStepper::ProjectileStepper() {
    _found.reserve(64);
    _parts.reserve(8);
    _near.reserve(64);
    _stack.reserve(128);
    _sets.reserve(8);
}

int ProjectileStepper::Step(PhysicsScene& scene, float dt, std::vector<PairCandidate>& pairs,
                            std::vector<RawContact>& contacts) {
    int stepped = 0;
    for (const auto& bp : scene.bodies()) {
        BodyRecord& b = *bp;
        Rigidbody* rb = b.rigidbody.Get();
        if (!b.outside || !b.inSimulation || !rb) continue;
        // Each body once, from its Transform to its Transform, while its data is at hand.
        scene.SyncBody(b, dt, true);
        if (b.kinematic) continue;
        if (b.projectile) {
            StepOne(scene, b, dt, pairs, contacts);
            ++stepped;
        } else {
            Drift(*b.object, dt);
        }
        if (!rb->gameObject().parent()) {
            scene.WriteBody(b);
            b.writtenOutside = true;
        }
    }
    return stepped;
}

void ProjectileStepper::Drift(btRigidBody& body, float dt) {
    // As the simulation moves a body that meets nothing.
    body.applyDamping(dt);
    body.applyGravity();
    body.integrateVelocities(dt);
    body.clearForces();
    btTransform moved;
    body.predictIntegratedTransform(dt, moved);
    body.proceedToTransform(moved);
}

void ProjectileStepper::StepOne(PhysicsScene& scene, BodyRecord& b, float dt, std::vector<PairCandidate>& pairs,
                                std::vector<RawContact>& contacts) {
    btRigidBody& body = *b.object;
    // As the simulation orders it: drag, then forces and gravity, then
    // contacts, then the move. Drag slows as the simulation's damping does
    // (the body's turning is locked).
    if (const float drag = body.getLinearDamping(); drag > 0)
        body.setLinearVelocity(body.getLinearVelocity() * std::pow(1 - drag, dt));
    // Bounces are judged on the speed before this step's forces, as the solver judges them.
    const btVector3 unforced = body.getLinearVelocity();
    body.applyGravity();
    body.integrateVelocities(dt);
    body.clearForces();
    _parts.clear();
    _start = b.ObjectPose();
    for (ColliderRecord* part : b.solids) _parts.push_back({part, ShapeOf(*part, _start * part->local)});
    btVector3 motion = body.getLinearVelocity() * dt;
    GatherNear(scene, b, motion, btVector3(0, 0, 0));
    // What it presses against now pushes back: what it touched at the end
    // of the last step, and solids that have come to overlap it since (a
    // wall moved into it), as the simulation finds them at the step's start.
    OpenOverlaps(scene, b, motion);
    btVector3 push(0, 0, 0);
    if (b.touchingCount > 0) {
        const btVector3 before = body.getLinearVelocity();
        push = PushBack(scene, b, dt, unforced);
        if (!(body.getLinearVelocity() == before) || !push.isZero()) {
            motion = push + body.getLinearVelocity() * dt;
            GatherNear(scene, b, motion, push);
        }
    }

    // As the simulation and the sweeps did it. The solver's push moves the
    // body out of deep overlaps; from there the simulation's continuous
    // step stops it where its inner sphere meets a solid; the sweep of the
    // whole path (after the body's first step, and unless the path is too
    // short) stops it just past its first touch and meets the triggers on
    // the way. A slow body only moves.
    const float shortest = b.minHalfExtent * 0.5f;
    const btVector3 flight = body.getLinearVelocity() * dt;
    if (flight.length() > shortest) {
        const float stop = CentreStop(scene, b, push, flight);
        if (stop < 1) {
            motion = push + flight * stop;
            GatherNear(scene, b, motion, push);
        }
    }
    const float length = motion.length();
    const bool sweeps = b.hasPrevious && length > shortest;
    float reach = 1;
    if (sweeps)
        if (const float first = FirstSolid(motion); first < 1)
            reach = std::min(1.0f, first + CLAMP_PENETRATION / length);
    btTransform moved = body.getWorldTransform();
    moved.setOrigin(moved.getOrigin() + motion * reach);
    body.setWorldTransform(moved);
    body.setInterpolationWorldTransform(moved);
    Touching(scene, b, sweeps ? 0 : reach, reach, motion, pairs, contacts);
}

btVector3 ProjectileStepper::PushBack(PhysicsScene& scene, BodyRecord& b, float dt, const btVector3& unforced) {
    btRigidBody& body = *b.object;
    std::array<ContactSolver::Point, ContactSolver::MAX_POINTS> rows;
    int count = 0;
    for (int t = 0; t < b.touchingCount; ++t) {
        BodyRecord::Touch& touch = b.touching[static_cast<std::size_t>(t)];
        ColliderRecord* other = StillTouched(touch);
        if (!other) continue;
        const Points found(scene, *touch.contact, *ObjectOf(*other), *other, body, _sets);
        for (int i = 0; i < found.count && count < ContactSolver::MAX_POINTS; ++i) {
            const Points::Point& p = found.points[static_cast<std::size_t>(i)];
            rows[static_cast<std::size_t>(count++)] = {p.point, p.Out(), VelocityAt(*other, p.OnSolid())};
        }
    }
    btVector3 v = body.getLinearVelocity();
    const btVector3 push = ContactSolver::Solve(scene.dynamics().getSolverInfo(), dt, body.getLinearFactor(), v,
                                                unforced, rows.data(), count);
    body.setLinearVelocity(v);
    return push;
}

void ProjectileStepper::GatherNear(PhysicsScene& scene, BodyRecord& b, const btVector3& motion, const btVector3& via) {
    _near.clear();
    _found.clear();
    btVector3 low(BT_LARGE_FLOAT, BT_LARGE_FLOAT, BT_LARGE_FLOAT), high = -low;
    for (const Shape& p : _parts) {
        btVector3 lo, hi;
        p.shape.Bounds(lo, hi);
        for (const btVector3& at : {btVector3(0, 0, 0), via, motion}) {
            low.setMin(lo + at);
            high.setMax(hi + at);
        }
    }
    const btVector3 margin(KEEP_DISTANCE, KEEP_DISTANCE, KEEP_DISTANCE);
    const btDbvtVolume volume = btDbvtVolume::FromMM(low - margin, high + margin);
    for (const btDbvt& set : scene.broadphase().m_sets) Gather(set, volume, _stack, _found);
    for (const btCollisionObject* object : _found) {
        const auto* info = static_cast<const ProxyInfo*>(object->getUserPointer());
        if (!info) continue;
        if (info->kind == ProxyInfo::Kind::Collider) {
            AddNear(scene, b, *static_cast<ColliderRecord*>(const_cast<ProxyInfo*>(info)), motion);
            continue;
        }
        // Of the bodies, only the kinematic ones are met: their solids.
        BodyRecord* other = info->body;
        if (other == &b || !other->kinematic) continue;
        for (ColliderRecord* solid : other->solids) AddNear(scene, b, *solid, motion);
    }
}

void ProjectileStepper::AddNear(PhysicsScene& scene, BodyRecord& b, ColliderRecord& other, const btVector3& motion) {
    if (!other.shape || other.body == &b) return;
    const SweptShape shape = ShapeOf(other, PoseOf(other));
    for (const Shape& p : _parts) {
        const PairFilter::Kind kind = scene.filter().Classify(*p.record, other);
        if (kind == PairFilter::Kind::None) continue;
        Near n{p.record, &p.shape, &other, shape, kind == PairFilter::Kind::Trigger, p.shape.box && shape.box, {}, {}};
        // Also a little beyond touching (see KEEP_DISTANCE); a sphere is
        // tested here by the cube around it, exactly later.
        const bool meets = ShapeSweep::Boxes(p.shape, motion, shape, 0, 1, n.exact, KEEP_DISTANCE, &n.wide);
        if (!meets) {
            // A solid it touched stays near while their bounds meet, as a
            // pair does in the simulation: its kept points decide.
            if (n.trigger || !Touches(b, other)) continue;
            n.exact.enter = n.wide.enter = ShapeSweep::FOREVER;
            n.boxes = true;
        }
        _near.push_back(n);
    }
}

void ProjectileStepper::OpenOverlaps(PhysicsScene& scene, BodyRecord& b, const btVector3& motion) {
    for (std::size_t i = 0; i < _near.size() && b.touchingCount < BodyRecord::MAX_TOUCHING; ++i) {
        const Near& n = _near[i];
        btCollisionObject* object = ObjectOf(*n.with);
        if (n.trigger || !object || !MayTouch(n, motion, 0)) continue;
        bool known = false;
        for (int t = 0; t < b.touchingCount && !known; ++t) {
            const BodyRecord::Touch& touch = b.touching[static_cast<std::size_t>(t)];
            known = touch.other.Handle() == n.with->collider.Handle() && StillTouched(touch) == n.with;
        }
        if (known) continue;
        BodyRecord::Touch touch{n.with->collider, object, n.with->attachments, Open(scene, *object, *b.object)};
        if (touch.contact) b.touching[static_cast<std::size_t>(b.touchingCount++)] = touch;
    }
}

float ProjectileStepper::FirstSolid(const btVector3& motion) const {
    float first = 1;
    for (const Near& n : _near) {
        // What the body already presses against does not stop it. A touch is
        // looked for a little early, then found by the simulation's own
        // swept test, whose shapes have rounded edges.
        if (n.trigger || Overlap(n, motion, false, 0, 0) || !Overlap(n, motion, true, 0, first)) continue;
        btCollisionObject* object = ObjectOf(*n.with);
        if (!object) continue;
        const btTransform from = _start * n.part->local;
        btTransform to = from;
        to.setOrigin(from.getOrigin() + motion);
        FirstTouch touch(motion);
        btCollisionWorld::objectQuerySingle(n.part->shape.get(), from, to, object, n.with->shape.get(), PoseOf(*n.with),
                                            touch, 0);
        first = std::min(first, touch.fraction);
    }
    return first;
}

bool ProjectileStepper::MetOnTheWay(const Near& n, const btVector3& path) const {
    struct Any : btCollisionWorld::ConvexResultCallback {
        btScalar addSingleResult(btCollisionWorld::LocalConvexResult&, bool) override {
            met = true;
            return m_closestHitFraction;
        }
        bool met = false;
    } any;
    btCollisionObject* object = ObjectOf(*n.with);
    if (!object) return false;
    const btTransform from = _start * n.part->local;
    btTransform to = from;
    to.setOrigin(from.getOrigin() + path);
    btCollisionWorld::objectQuerySingle(n.part->shape.get(), from, to, object, n.with->shape.get(), PoseOf(*n.with),
                                        any, 0);
    return any.met;
}

float ProjectileStepper::CentreStop(PhysicsScene& scene, BodyRecord& b, const btVector3& push,
                                    const btVector3& motion) {
    const float radius = b.object->getCcdSweptSphereRadius();
    if (!(radius > 0)) return 1;
    const btSphereShape sphere(radius);
    btTransform from = b.object->getWorldTransform();
    from.setOrigin(from.getOrigin() + push);
    btTransform to = from;
    to.setOrigin(from.getOrigin() + motion);
    // As the simulation's sweep does: surfaces met at a slant shallower
    // than its allowed penetration per step do not stop the body.
    const float allowed = scene.dynamics().getDispatchInfo().m_allowedCcdPenetration;
    struct Stop : btCollisionWorld::ConvexResultCallback {
        btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool) override {
            if (r.m_hitNormalLocal.dot(motion) < -allowed)
                fraction = std::min(fraction, static_cast<float>(r.m_hitFraction));
            return m_closestHitFraction;
        }
        btVector3 motion;
        float allowed = 0;
        float fraction = 1;
    } stop;
    stop.motion = motion;
    stop.allowed = allowed;
    // The sphere meets few of the solids its body comes near: those are
    // looked for first, with a little slack for the simulation's tolerance.
    constexpr float SLACK = 0.002f;
    const SweptShape centre = SweptShape::Sphere(from.getOrigin(), radius);
    for (const Near& n : _near) {
        btCollisionObject* object = n.trigger ? nullptr : ObjectOf(*n.with);
        if (!object || !ShapeSweep::Meets(centre, motion, n.other, SLACK, 0, stop.fraction)) continue;
        btCollisionWorld::objectQuerySingle(&sphere, from, to, object, n.with->shape.get(), PoseOf(*n.with), stop, 0);
    }
    return stop.fraction;
}

void ProjectileStepper::Touching(PhysicsScene& scene, BodyRecord& b, float from, float reach, const btVector3& motion,
                                 std::vector<PairCandidate>& pairs, std::vector<RawContact>& contacts) {
    std::array<BodyRecord::Touch, BodyRecord::MAX_TOUCHING> kept;
    int keptCount = 0;
    // A solid in touch at the end of the last step keeps its contact set.
    auto claim = [&](const ColliderRecord& r, const btCollisionObject* object) -> BodyRecord::Touch {
        for (int i = 0; i < b.touchingCount; ++i) {
            BodyRecord::Touch& t = b.touching[static_cast<std::size_t>(i)];
            if (t.other.Handle() == r.collider.Handle() && StillTouched(t) == &r && t.object == object)
                return std::exchange(t, {});
        }
        return {};
    };
    auto mayTouch = [&](const ColliderRecord& solid) {
        for (const Near& n : _near)
            if (n.with == &solid && MayTouch(n, motion, reach)) return true;
        return false;
    };
    for (std::size_t i = 0; i < _near.size(); ++i) {
        const Near& n = _near[i];
        if (n.trigger) {
            // Overlapping where it stops, or met on the way by the sweep's
            // own test of the shapes (whose edges are rounded).
            const bool met = Overlap(n, motion, false, reach, reach) ||
                (from < reach && Overlap(n, motion, true, from, reach) && MetOnTheWay(n, motion * reach));
            if (met) pairs.push_back(ContactCollector::Pair(*n.part, *n.with, true));
            continue;
        }
        // Each solid once, whichever parts come near it.
        bool seen = false;
        for (std::size_t j = 0; j < i && !seen; ++j) seen = _near[j].with == n.with;
        btCollisionObject* object = ObjectOf(*n.with);
        if (seen || !object) continue;
        // A kept set is refreshed while the solid stays near, as the
        // simulation refreshes a pair's set while their bounds meet; its
        // points decide whether the two still touch.
        BodyRecord::Touch touch = claim(*n.with, object);
        if (!touch.contact) {
            if (!mayTouch(*n.with)) continue;
            touch = {n.with->collider, object, n.with->attachments, Open(scene, *object, *b.object)};
        }
        if (!touch.contact) continue;
        const Points found(scene, *touch.contact, *object, *n.with, *b.object, _sets);
        if (found.count == 0 || keptCount == BodyRecord::MAX_TOUCHING) {
            scene.CloseTouch(touch);
            continue;
        }
        kept[static_cast<std::size_t>(keptCount++)] = touch;
        // One pair per part the points are on.
        for (ColliderRecord* part : b.solids) {
            PairCandidate pair = ContactCollector::Pair(*part, *n.with, false);
            pair.contactStart = static_cast<std::uint32_t>(contacts.size());
            for (int k = 0; k < found.count; ++k) {
                const Points::Point& p = found.points[static_cast<std::size_t>(k)];
                if (scene.ColliderOf(b.object.get(), p.part) != part) continue;
                const ColliderRecord* a = p.solidIsA ? n.with : part;
                contacts.push_back(ContactCollector::Read(*p.point, pair.first == a));
                ++pair.contactCount;
            }
            if (pair.contactCount > 0) pairs.push_back(pair);
        }
    }
    // Sets of solids no longer in reach (or gone) are freed.
    for (int i = 0; i < b.touchingCount; ++i) scene.CloseTouch(b.touching[static_cast<std::size_t>(i)]);
    b.touching = kept;
    b.touchingCount = keptCount;
}

} // namespace engine::physics_internal
