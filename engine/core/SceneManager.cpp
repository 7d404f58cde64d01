/*
 * Queues scene loads and builds them as Process runs. Plain and background loads share one queue
 * and differ in their starting progress: a plain load starts at the held value, so the next pass
 * can build it. Build makes the new scene the world's build target while its builder runs, then
 * activates it.
 */
#include "engine/core/SceneManager.h"
#include <algorithm>
#include "engine/core/AsyncOperation.h"
#include "engine/core/Guarded.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"

namespace engine {

namespace {
// Where a background load holds until its activation is allowed.
constexpr float HELD_PROGRESS = 0.9f;
} // namespace

// At least one load frame, as Process divides by this count.
SceneManager::SceneManager(World& world, int loadFrames) : _world(world), _loadFrames(std::max(1, loadFrames)) {}

void SceneManager::Register(const std::string& name, Builder builder) { _builders[name] = std::move(builder); }

bool SceneManager::IsRegistered(const std::string& name) const {
    if (_builders.count(name)) return true;
    Log::Error("[SceneManager] Scene \"" + name + "\" is not registered");
    return false;
}

std::shared_ptr<AsyncOperation> SceneManager::Queue(const std::string& name, LoadSceneMode mode, float progress) {
    auto op = std::make_shared<AsyncOperation>();
    op->_sceneName = name;
    op->_mode = static_cast<int>(mode);
    op->_progress = progress;
    _loads.push_back({name, mode, op});
    return op;
}

void SceneManager::Load(const std::string& name, LoadSceneMode mode) {
    if (IsRegistered(name)) Queue(name, mode, HELD_PROGRESS);
}

std::shared_ptr<AsyncOperation> SceneManager::LoadAsync(const std::string& name, LoadSceneMode mode) {
    return IsRegistered(name) ? Queue(name, mode, 0) : nullptr;
}

void SceneManager::Process() {
    for (std::size_t i = 0; i < _loads.size();) {
        AsyncOperation& op = *_loads[i].op;
        if (op._progress < HELD_PROGRESS) {
            // With two load frames progress goes 0, 0.45, 0.9, and the third pass builds.
            op._progress = std::min(HELD_PROGRESS, op._progress + HELD_PROGRESS / static_cast<float>(_loadFrames));
            ++i;
            continue;
        }
        if (!op.allowSceneActivation) {
            ++i;
            continue;
        }
        // Taken out of the queue before building, because a builder or a completed handler may
        // queue more loads and so move the entries. The index stays put, as the next load slides
        // into this place; loads added meanwhile are reached in the same pass.
        const PendingLoad load = std::move(_loads[i]);
        _loads.erase(_loads.begin() + static_cast<std::ptrdiff_t>(i));
        Build(load.name, load.mode);
        load.op->_progress = 1.0f;
        load.op->_done = true;
        load.op->completed.Invoke();
    }
}

void SceneManager::Build(const std::string& name, LoadSceneMode mode) {
    World& w = _world;
    if (mode == LoadSceneMode::Single)
        while (!w._scenes.empty()) w.UnloadScene(*w._scenes.back());
    w._scenes.push_back(std::make_unique<Scene>(name));
    Scene& s = *w._scenes.back();
    // Kept so that a build started inside another hands the target back to the outer scene.
    Scene* previousTarget = w._buildTarget;
    w._buildTarget = &s;
    Guarded([&] { _builders.at(name)(s); });
    w._buildTarget = previousTarget;
    if (mode == LoadSceneMode::Single || !w._activeScene) w._activeScene = &s;
    w.ActivateScene(s);
}

} // namespace engine
