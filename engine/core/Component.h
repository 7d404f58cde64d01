#pragma once
#include <cstdint>
#include <memory>
#include <type_traits>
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
    Component(const Component& other) : Object(other), _stepHooks(other._stepHooks) {}
    ~Component() override = default;

    GameObject& gameObject() const {
        if (!_gameObject) ThrowDetached();
        return *_gameObject;
    }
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

    // The world-wide hooks a class overrides, as bits: the world lists a
    // behaviour only in the passes whose hook its class has, so a pass never
    // reads the many behaviours with nothing to do in it.
    enum StepHook : std::uint8_t {
        FIXED_STEP = 1,
        FRAME = 2,
        AFTER_FRAME = 4,
        IMMEDIATE_GUI = 8,
        FOCUS_CHANGE = 16,
        QUIT = 32,
        ALL_STEP_HOOKS = 63,
    };
    // Known from T's declarations; a hook that cannot be named from here
    // (declared private) counts as overridden.
    template <class T>
    static constexpr std::uint8_t StepHooksOf();
    // ALL_STEP_HOOKS unless attached through AddComponent<T>, which knows the class.
    std::uint8_t stepHooks() const { return _stepHooks; }

private:
    friend class GameObject;
    friend class World;
    friend class ObjectCopier;
    using Cloner = std::unique_ptr<Component> (*)(const Component&);
    [[noreturn]] static void ThrowDetached();

    GameObject* _gameObject = nullptr;
    Cloner _cloner = nullptr;
    long long _createdFrame = 0;
    bool _created = false;
    bool _started = false;
    bool _enabledCalled = false;
    bool _destroyed = false;
    bool _destroyRequested = false;
    std::uint8_t _stepHooks = ALL_STEP_HOOKS;
};

template <class T>
constexpr std::uint8_t Component::StepHooksOf() {
    using Plain = void (Component::*)();
    std::uint8_t hooks = 0;
    if constexpr (!requires { requires std::is_same_v<decltype(&T::OnFixedStep), Plain>; }) hooks |= FIXED_STEP;
    if constexpr (!requires { requires std::is_same_v<decltype(&T::OnFrame), Plain>; }) hooks |= FRAME;
    if constexpr (!requires { requires std::is_same_v<decltype(&T::OnAfterFrame), Plain>; }) hooks |= AFTER_FRAME;
    if constexpr (!requires { requires std::is_same_v<decltype(&T::OnImmediateGui), Plain>; }) hooks |= IMMEDIATE_GUI;
    if constexpr (!requires { requires std::is_same_v<decltype(&T::OnFocusChange), void (Component::*)(bool)>; })
        hooks |= FOCUS_CHANGE;
    if constexpr (!requires { requires std::is_same_v<decltype(&T::OnQuit), Plain>; }) hooks |= QUIT;
    return hooks;
}

} // namespace engine
