#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>
#include "engine/core/Component.h"
#include "engine/core/Transform.h"

namespace engine {

class Scene;

// A node of the scene tree. Owns its components (the Transform first) and
// its children. A template lives in the asset store, outside every scene: it
// is never active in the hierarchy, so it is never updated or drawn.
class GameObject : public Object {
public:
    // A new object in the world's current scene (or under `parent`).
    static GameObject* Create(std::string name = "GameObject", GameObject* parent = nullptr);
    // A new template owned by the world's asset store.
    static GameObject* CreateTemplate(std::string name);
    ~GameObject() override;

    std::string tag = "Untagged";
    int layer = 0;

    Transform& transform() const { return *_transform; }
    bool activeSelf() const { return _activeSelf; }
    // Active itself, up to a root of an activated scene, not a template and
    // not being destroyed. Kept up to date by every change of those, so a
    // read is one load.
    bool activeInHierarchy() const { return _activeInHierarchy; }
    // Runs creation/enable or disable steps on the subtree as its activity changes.
    void SetActive(bool value);
    bool CompareTag(std::string_view t) const { return tag == t; }
    bool IsTemplate() const;
    // Its own destruction, or an ancestor's, is asked for or running.
    bool IsAwaitingDestruction() const override;
    Scene* scene() const;

    GameObject* parent() const { return _parent; }
    const std::vector<std::unique_ptr<GameObject>>& children() const { return _children; }
    void SetParent(GameObject* newParent, bool worldPositionStays = true);

    template <class T, class... A>
    T* AddComponent(A&&... args);
    template <class T>
    T* GetComponent() const;
    template <class T>
    std::vector<T*> GetComponents() const;
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    // The same into `out` (cleared first), so a caller can reuse its storage.
    template <class T>
    void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const;
    template <class T>
    T* GetComponentInParent(bool includeInactive = false) const;
    const std::vector<std::unique_ptr<Component>>& components() const { return _components; }
    // Changes whenever a component is added to the object or starts being
    // destroyed, so a kept component look-up can tell it is stale.
    std::uint32_t componentsVersion() const { return _componentsVersion; }

private:
    friend class World;
    friend class Scene;
    friend class ObjectCopier;
    friend class Transform;
    struct CopyTag {};
    GameObject(std::string name);
    GameObject(CopyTag, const GameObject& source);
    void Attach(std::unique_ptr<Component> c);
    // Recomputes activeInHierarchy from this object's own state and its
    // parent's (or its scene's) flag, and the subtree's where it changed.
    // Called after every change of activity, parent, scene, template or
    // destruction state.
    void RefreshActiveInHierarchy();
    template <class T>
    void CollectInChildren(std::vector<T*>& out, bool includeInactive) const;

    Transform* _transform = nullptr;
    GameObject* _parent = nullptr;
    Scene* _scene = nullptr;
    std::vector<std::unique_ptr<Component>> _components;
    std::vector<std::unique_ptr<GameObject>> _children;
    std::uint32_t _componentsVersion = 0;
    bool _activeSelf = true;
    bool _activeInHierarchy = false;
    bool _isTemplate = false;
    bool _destroying = false;
    bool _destroyRequested = false;
};

template <class T, class... A>
T* GameObject::AddComponent(A&&... args) {
    static_assert(std::is_base_of_v<Component, T>, "AddComponent needs a Component type");
    auto c = std::make_unique<T>(std::forward<A>(args)...);
    T* raw = c.get();
    c->_stepHooks = Component::StepHooksOf<T>();
    if constexpr (std::is_copy_constructible_v<T>) {
        c->_cloner = [](const Component& src) -> std::unique_ptr<Component> {
            return std::make_unique<T>(static_cast<const T&>(src));
        };
    }
    Attach(std::move(c));
    return raw;
}

template <class T>
T* GameObject::GetComponent() const {
    for (const auto& c : _components)
        if (auto* t = dynamic_cast<T*>(c.get()); t && !c->_destroyed) return t;
    return nullptr;
}

template <class T>
std::vector<T*> GameObject::GetComponents() const {
    std::vector<T*> out;
    for (const auto& c : _components)
        if (auto* t = dynamic_cast<T*>(c.get()); t && !c->_destroyed) out.push_back(t);
    return out;
}

template <class T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy()) return nullptr;
    if (T* t = GetComponent<T>()) return t;
    for (const auto& child : _children)
        if (includeInactive || child->_activeSelf)
            if (T* t = child->GetComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
}

template <class T>
void GameObject::CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
    if (!includeInactive && !_activeSelf) return;
    for (const auto& c : _components)
        if (auto* t = dynamic_cast<T*>(c.get()); t && !c->_destroyed) out.push_back(t);
    for (const auto& child : _children) child->CollectInChildren(out, includeInactive);
}

template <class T>
std::vector<T*> GameObject::GetComponentsInChildren(bool includeInactive) const {
    std::vector<T*> out;
    GetComponentsInChildren(out, includeInactive);
    return out;
}

template <class T>
void GameObject::GetComponentsInChildren(std::vector<T*>& out, bool includeInactive) const {
    out.clear();
    if (!includeInactive && !activeInHierarchy()) return;
    CollectInChildren(out, includeInactive);
}

template <class T>
T* GameObject::GetComponentInParent(bool includeInactive) const {
    for (const GameObject* g = this; g; g = g->_parent)
        if (includeInactive || g->activeInHierarchy())
            if (T* t = g->GetComponent<T>()) return t;
    return nullptr;
}

template <class T>
T* Component::GetComponent() const {
    return gameObject().GetComponent<T>();
}
template <class T>
T* Component::GetComponentInChildren(bool includeInactive) const {
    return gameObject().GetComponentInChildren<T>(includeInactive);
}
template <class T>
T* Component::GetComponentInParent(bool includeInactive) const {
    return gameObject().GetComponentInParent<T>(includeInactive);
}

} // namespace engine
