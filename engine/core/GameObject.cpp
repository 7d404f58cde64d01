/*
 * Builds and maintains the scene tree: creation, reparenting, activity and attaching components.
 * Ownership runs downwards through a scene's roots or a parent's children, while _parent and
 * _scene are plain back pointers that must change together with those lists. Activity is cached on
 * each node, so a change of link or flag is followed by RefreshActiveInHierarchy; SetActive and
 * SetParent then tell the world if the effective state flipped.
 */
#include "engine/core/GameObject.h"
#include <algorithm>
#include "engine/core/Scene.h"
#include "engine/core/World.h"

namespace engine {

GameObject::GameObject(std::string n) {
    name = std::move(n);
    auto t = std::make_unique<Transform>();
    // Set by hand because the Transform bypasses AddComponent, which gives other components their
    // cloner; ObjectCopier refuses a component without one.
    t->_cloner = [](const Component& src) -> std::unique_ptr<Component> {
        return std::make_unique<Transform>(static_cast<const Transform&>(src));
    };
    t->_gameObject = this;
    _transform = t.get();
    _components.push_back(std::move(t));
}

// Copies only the object's own values. Transform, components, children and links stay empty until
// ObjectCopier::Build fills them, and the copy starts inactive in the hierarchy.
GameObject::GameObject(CopyTag, const GameObject& source)
    : Object(source), tag(source.tag), layer(source.layer), _activeSelf(source._activeSelf) {}

// Components go one by one from the back, so the Transform at index 0 is destroyed last.
GameObject::~GameObject() {
    // Children first, then components, so nothing outlives what it points at.
    _children.clear();
    while (!_components.empty()) _components.pop_back();
}

GameObject* GameObject::Create(std::string name, GameObject* parent) {
    World& w = World::Current();
    std::unique_ptr<GameObject> g(new GameObject(std::move(name)));
    GameObject* raw = g.get();
    if (parent) {
        raw->_parent = parent;
        raw->_scene = parent->_scene;
        raw->_isTemplate = parent->_isTemplate;
        parent->_children.push_back(std::move(g));
    } else {
        Scene* s = w.BuildTarget();
        if (!s) throw std::logic_error("GameObject::Create: no scene to create the object in");
        raw->_scene = s;
        s->_roots.push_back(std::move(g));
    }
    raw->RefreshActiveInHierarchy();
    return raw;
}

GameObject* GameObject::CreateTemplate(std::string name) {
    std::unique_ptr<GameObject> g(new GameObject(std::move(name)));
    g->_isTemplate = true;
    return World::Current().assets().Add(std::move(g));
}

bool GameObject::IsTemplate() const { return _isTemplate; }

bool GameObject::IsAwaitingDestruction() const {
    for (const GameObject* g = this; g; g = g->_parent)
        if (g->_destroyRequested || g->_destroying) return true;
    return false;
}

Scene* GameObject::scene() const { return _scene; }

void GameObject::RefreshActiveInHierarchy() {
    const bool above = _parent ? _parent->_activeInHierarchy : _scene && _scene->_activated;
    const bool now = _activeSelf && !_isTemplate && !_destroying && above;
    if (now == _activeInHierarchy) return;
    // Below an unchanged flag nothing changes, so only changed subtrees are walked.
    _activeInHierarchy = now;
    for (const auto& child : _children) child->RefreshActiveInHierarchy();
}

// Under an inactive parent only _activeSelf changes: the effective flag is false before and after,
// so the world hears nothing.
void GameObject::SetActive(bool value) {
    if (_activeSelf == value) return;
    bool was = activeInHierarchy();
    _activeSelf = value;
    RefreshActiveInHierarchy();
    bool now = activeInHierarchy();
    if (was != now)
        if (World* w = World::CurrentOrNull()) w->OnActivityChanged(*this, now);
}

// Takes the setter as a parameter because this free function cannot reach the private _scene; the
// lambda written inside SetParent can.
static void SetSceneRecursive(GameObject& g, Scene* s, void (*set)(GameObject&, Scene*)) {
    set(g, s);
    for (const auto& c : g.children()) SetSceneRecursive(*c, s, set);
}

void GameObject::SetParent(GameObject* newParent, bool worldPositionStays) {
    if (newParent == _parent) return;
    // The walk starts at newParent itself, so parenting an object to itself is rejected too,
    // before anything has changed.
    for (GameObject* p = newParent; p; p = p->_parent)
        if (p == this) throw std::logic_error("GameObject::SetParent: an object cannot become its own descendant");
    // World pose and activity depend on the old parent chain, so they are read before relinking.
    Vector3 pos = _transform->position();
    Quaternion rot = _transform->rotation();
    Vector3 scale = _transform->lossyScale();
    bool was = activeInHierarchy();

    auto& from = _parent ? _parent->_children : _scene->_roots;
    auto it = std::find_if(from.begin(), from.end(), [this](const auto& p) { return p.get() == this; });
    if (it == from.end()) throw std::logic_error("GameObject::SetParent: object not found under its parent");
    // Ownership leaves the slot before the erase, which would otherwise destroy this object.
    std::unique_ptr<GameObject> self = std::move(*it);
    from.erase(it);

    if (newParent) {
        _parent = newParent;
        if (_scene != newParent->_scene)
            SetSceneRecursive(*this, newParent->_scene, [](GameObject& g, Scene* s) { g._scene = s; });
        newParent->_children.push_back(std::move(self));
    } else {
        _parent = nullptr;
        _scene->_roots.push_back(std::move(self));
    }
    RefreshActiveInHierarchy();
    if (worldPositionStays) {
        _transform->SetPosition(pos);
        _transform->SetRotation(rot);
        Vector3 ps = _parent ? _parent->_transform->lossyScale() : Vector3::One();
        // Divides out the new parent's scale: world scale 6 under a parent of 2 becomes local 3. A
        // zero parent axis keeps the world value instead of dividing by zero.
        auto safe = [](float v, float k) { return k == 0 ? v : v / k; };
        _transform->SetLocalScale({safe(scale.x, ps.x), safe(scale.y, ps.y), safe(scale.z, ps.z)});
    }
    bool now = activeInHierarchy();
    if (was != now)
        if (World* w = World::CurrentOrNull()) w->OnActivityChanged(*this, now);
}

void GameObject::Attach(std::unique_ptr<Component> c) {
    if (_destroying) throw std::logic_error("GameObject::AddComponent: the object is being destroyed");
    c->_gameObject = this;
    Component& ref = *c;
    _components.push_back(std::move(c));
    ++_componentsVersion;
    if (World* w = World::CurrentOrNull()) w->OnComponentAttached(ref);
}

} // namespace engine
