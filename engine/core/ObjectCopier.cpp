/*
 * Deep-copies a game object subtree in two passes over the same tree. The first reserves a new
 * handle for every object and component to be copied; the second builds the copies, each taking
 * its reserved handle through the pending handle that Object's constructor reads. The returned
 * root has no parent or scene set yet.
 */
#include "engine/core/ObjectCopier.h"
#include <stdexcept>
#include <typeinfo>
#include "engine/core/ObjectRegistry.h"
#include "engine/core/RefRemap.h"
#include "engine/core/TypeName.h"

namespace engine {

std::unique_ptr<GameObject> ObjectCopier::Copy(const GameObject& source) {
    RefRemap remap;
    Reserve(source, remap);
    return Build(source, remap);
}

void ObjectCopier::Reserve(const GameObject& g, RefRemap& remap) {
    remap.Add(g.Handle(), ObjectRegistry::Reserve());
    // The skip tests here and in Build must agree, or a copy would be built with no handle
    // reserved for it.
    for (const auto& c : g._components)
        if (!c->_destroyed) remap.Add(c->Handle(), ObjectRegistry::Reserve());
    for (const auto& child : g._children)
        if (!child->_destroying) Reserve(*child, remap);
}

std::unique_ptr<GameObject> ObjectCopier::Build(const GameObject& g, const RefRemap& remap) {
    RefRemap::SetPendingHandle(remap.Map(g.Handle()));
    std::unique_ptr<GameObject> copy(new GameObject(GameObject::CopyTag{}, g));
    copy->_components.reserve(g._components.size());
    copy->_children.reserve(g._children.size());
    for (const auto& c : g._components) {
        if (c->_destroyed) continue;
        if (!c->_cloner) {
            const Component& uncopyable = *c;
            throw std::logic_error("Instantiate: a component of type " + TypeName(typeid(uncopyable)) +
                                   " cannot be copied");
        }
        // Set right before cloning, because the next Object constructed takes it.
        RefRemap::SetPendingHandle(remap.Map(c->Handle()));
        std::unique_ptr<Component> cc = c->_cloner(*c);
        RefRemap::SetPendingHandle({});
        cc->_gameObject = copy.get();
        // Lets the copy itself be copied later.
        cc->_cloner = c->_cloner;
        if (c.get() == g._transform) copy->_transform = static_cast<Transform*>(cc.get());
        copy->_components.push_back(std::move(cc));
    }
    for (const auto& child : g._children) {
        if (child->_destroying) continue;
        auto cc = Build(*child, remap);
        cc->_parent = copy.get();
        copy->_children.push_back(std::move(cc));
    }
    return copy;
}

} // namespace engine
