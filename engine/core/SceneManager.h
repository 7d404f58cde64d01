#pragma once
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>
#include "engine/core/LoadSceneMode.h"

namespace engine {

class AsyncOperation;
class Scene;
class World;

// Scene loading for one world: the registered scene builders and the loads
// that wait for an end of frame. A plain load builds its scene at the end of
// the frame it was asked in. A background load rises to 0.9 over the load
// frames, holds there while its activation is not allowed, and builds at the
// first end of frame after that; then its progress is 1, it is done and its
// `completed` is raised. Building runs the builder into a new scene (after
// unloading the others for a single load) and activates it at once.
class SceneManager {
public:
    using Builder = std::function<void(Scene&)>;

    SceneManager(World& world, int loadFrames);
    SceneManager(const SceneManager&) = delete;
    SceneManager& operator=(const SceneManager&) = delete;

    void Register(const std::string& name, Builder builder);
    // An unregistered name is logged at error level; nothing is loaded.
    void Load(const std::string& name, LoadSceneMode mode);
    // As Load, in the background; nullptr for an unregistered name.
    std::shared_ptr<AsyncOperation> LoadAsync(const std::string& name, LoadSceneMode mode);
    // The end-of-frame pass: loads move on, and those allowed are built.
    void Process();

private:
    struct PendingLoad {
        std::string name;
        LoadSceneMode mode;
        std::shared_ptr<AsyncOperation> op;
    };

    bool IsRegistered(const std::string& name) const;
    std::shared_ptr<AsyncOperation> Queue(const std::string& name, LoadSceneMode mode, float progress);
    void Build(const std::string& name, LoadSceneMode mode);

    World& _world;
    std::map<std::string, Builder> _builders;
    std::vector<PendingLoad> _loads;
    int _loadFrames;
};

} // namespace engine
