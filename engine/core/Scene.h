#pragma once
#include <memory>
#include <string>
#include <vector>
#include "engine/core/GameObject.h"

namespace engine {

// A loaded scene: owns its root objects. Objects made while a scene is being
// built wait for the scene's activation before their creation steps run.
class Scene {
public:
    explicit Scene(std::string name) : _name(std::move(name)) {}
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    const std::string& name() const { return _name; }
    bool isActivated() const { return _activated; }
    const std::vector<std::unique_ptr<GameObject>>& roots() const { return _roots; }
    std::vector<GameObject*> GetRootGameObjects() const;
    // First root or descendant with that name, or nullptr.
    GameObject* Find(std::string_view objectName) const;

private:
    friend class World;
    friend class GameObject;
    std::string _name;
    std::vector<std::unique_ptr<GameObject>> _roots;
    bool _activated = false;
};

} // namespace engine
