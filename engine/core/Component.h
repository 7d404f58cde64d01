#pragma once
#include <memory>
#include <vector>
#include "engine/core/Object.h"
#include "engine/core/Ref.h"

namespace engine {

class GameObject;
class Transform;
class Collider;
struct Collision;

// Base of everything attached to a game object. The object owns its
// components; a component lives until it or its object is destroyed. The
// engine calls the hooks below in the frame order; a hook that throws is
// logged and the frame goes on. Only Behaviours get the per-frame hooks.
class Component : public Object {
public:
    Component() = default;
    // A copy starts fresh: not attached, not created, not started.
    Component(const Component& other) : Object(other) {}
    ~Component() override = default;

    GameObject& gameObject() const;
    Transform& transform() const;
    // Convenience lookups on the owning object.
    template <class T>
    T* GetComponent() const;
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    T* GetComponentInParent(bool includeInactive = false) const;

    // Lifecycle hooks.
    virtual void OnCreate() {} // creation step: once, when first active
    virtual void OnEnabled() {}
    virtual void OnDisabled() {}
    virtual void OnFirstFrame() {} // once, before the first OnFrame
    virtual void OnFrame() {}
    virtual void OnAfterFrame() {}
    virtual void OnFixedStep() {}
    virtual void OnDestroyed() {} // once, only if OnCreate ran
    virtual void OnFocusChange(bool /*focused*/) {}
    virtual void OnQuit() {}
    virtual void OnImmediateGui() {}
    virtual void OnTriggerEnter(Collider& /*other*/) {}
    virtual void OnCollisionEnter(const Collision& /*collision*/) {}

    bool IsCreated() const { return _created; }
    bool IsStarted() const { return _started; }
    bool IsDestroyRequested() const { return _destroyRequested; }
    // Its own destruction or its object's is asked for or running.
    bool IsAwaitingDestruction() const override;
    // True when the per-frame hooks would run: enabled and on an active object.
    virtual bool IsActiveAndEnabled() const;

private:
    friend class GameObject;
    friend class World;
    friend class ObjectCopier;
    using Cloner = std::unique_ptr<Component> (*)(const Component&);

    GameObject* _gameObject = nullptr;
    Cloner _cloner = nullptr;
    long long _createdFrame = 0;
    bool _created = false;
    bool _started = false;
    bool _enabledCalled = false;
    bool _destroyed = false;
    bool _destroyRequested = false;
};

} // namespace engine
