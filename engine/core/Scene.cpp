/*
 * Lists a scene's roots and searches their trees by name, depth first, testing each object before
 * its children.
 */
#include "engine/core/Scene.h"

namespace engine {

std::vector<GameObject*> Scene::GetRootGameObjects() const {
    std::vector<GameObject*> out;
    out.reserve(_roots.size());
    for (const auto& r : _roots) out.push_back(r.get());
    return out;
}

static GameObject* FindIn(const GameObject& g, std::string_view name) {
    if (g.name == name) return const_cast<GameObject*>(&g);
    for (const auto& c : g.children())
        if (GameObject* f = FindIn(*c, name)) return f;
    return nullptr;
}

// With roots A and B, a match deep under A wins over B itself.
GameObject* Scene::Find(std::string_view objectName) const {
    for (const auto& r : _roots)
        if (GameObject* f = FindIn(*r, objectName)) return f;
    return nullptr;
}

} // namespace engine
