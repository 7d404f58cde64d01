/*
 * Gives physics tests a world where one call places a box or sphere with its collider and a
 * contact recorder, and another adds a body. The recorder logs trigger and collision entries as
 * they arrive, and tests read the log afterwards through Recorder and Count. A test can also set a
 * callback on the recorder to act inside the physics call.
 */
#pragma once
#include <functional>
#include <string>
#include <vector>
#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "support/WorldFixture.h"

// Records the physics calls its object receives, with the frame they came in.
class ContactRecorder : public engine::Behaviour {
public:
    // The other object's name is stored as text, so an entry stays readable after that object is
    // destroyed. Trigger entries leave collision at its default.
    struct Entry {
        bool trigger = false;
        std::string other;
        long long frame = 0;
        engine::Collision collision;
    };
    std::vector<Entry> entries;
    // Optional hooks, called after the entry is stored, so a callback already finds its own event
    // in entries.
    std::function<void(engine::Collider&)> onTrigger;
    std::function<void(const engine::Collision&)> onCollision;

    void OnTriggerEnter(engine::Collider& other) override {
        entries.push_back({true, other.gameObject().name, engine::World::Current().time().frameCount, {}});
        if (onTrigger) onTrigger(other);
    }
    void OnCollisionEnter(const engine::Collision& c) override {
        engine::GameObject* g = c.gameObject.Get();
        // A null object is logged under an empty name instead of being dropped, so the count stays
        // right.
        entries.push_back({false, g ? g->name : "", engine::World::Current().time().frameCount, c});
        if (onCollision) onCollision(c);
    }
    int Count(bool trigger) const {
        int n = 0;
        // Counts repeated entries from the same object separately; pass true for triggers, false
        // for collisions.
        for (const Entry& e : entries) n += e.trigger == trigger ? 1 : 0;
        return n;
    }
};

// A world with helpers that place boxes, spheres and bodies.
class PhysicsFixture : public WorldFixture {
protected:
    engine::GameObject* Box(const std::string& name, engine::Vector3 position, engine::Vector3 size,
                            bool trigger = false) {
        engine::GameObject* g = engine::GameObject::Create(name);
        // Placed before the collider is added, so the shape does not start at the origin. Without
        // a later Body call the object has no body of its own.
        g->transform().SetPosition(position);
        auto* c = g->AddComponent<engine::BoxCollider>();
        c->SetSize(size);
        c->SetIsTrigger(trigger);
        g->AddComponent<ContactRecorder>();
        return g;
    }
    engine::GameObject* Sphere(const std::string& name, engine::Vector3 position, float radius, bool trigger = false) {
        engine::GameObject* g = engine::GameObject::Create(name);
        g->transform().SetPosition(position);
        auto* c = g->AddComponent<engine::SphereCollider>();
        c->SetRadius(radius);
        c->SetIsTrigger(trigger);
        g->AddComponent<ContactRecorder>();
        return g;
    }
    // Adds a body: dynamic without gravity unless told otherwise.
    engine::Rigidbody* Body(engine::GameObject* g, bool kinematic = false, bool gravity = false) {
        auto* rb = g->AddComponent<engine::Rigidbody>();
        rb->SetIsKinematic(kinematic);
        rb->SetUseGravity(gravity);
        return rb;
    }
    // The object must carry a ContactRecorder, as those from Box and Sphere do; the result is
    // dereferenced without a check.
    static ContactRecorder& Recorder(engine::GameObject* g) { return *g->GetComponent<ContactRecorder>(); }
    engine::PhysicsWorld& Physics() { return engine::PhysicsWorld::For(*world); }
    long long Frame() const { return world->time().frameCount; }
};
