#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>
#include "engine/core/AssetStore.h"
#include "engine/core/AsyncOperation.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Clock.h"
#include "engine/core/FrameSystem.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/StepLists.h"
#include "engine/core/TimeState.h"
#include "engine/input/InputEvent.h"
#include "engine/input/PointerInput.h"

namespace engine {

class TweenManager;
class RoutineScheduler;

struct WorldOptions {
    std::uint64_t seed = 1;
    int screenWidth = 1080;
    int screenHeight = 2340;
    // Null: a simulated clock (exactly 1/60 s a frame).
    std::unique_ptr<Clock> clock;
    // Frames a background load takes to reach 0.9.
    int loadFrames = 6;
};

// The running engine: scenes, the asset store, time, pointer input, tweens,
// routines and the frame loop. One world is current at a time; the static
// views (Time, Input, Random, tweens) read the current one.
class World {
public:
    explicit World(WorldOptions options = {});
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    static World& Current();
    static World* CurrentOrNull() { return _current; }

    // ---- Frame loop ----
    // Runs one frame in the order: events, fixed steps, pointer state,
    // first-frame and per-frame hooks, routines and tweens, after-frame
    // hooks, drawing, end of frame.
    void Step();
    void StepFrames(int frames);
    // Steps until the game clock has advanced by at least `seconds`.
    void StepSeconds(double seconds);

    // ---- Platform events ----
    void PushEvent(const InputEvent& e);
    bool quitRequested() const { return _quitRequested; }
    // Gives the quit notification now, as a quit event does in the next frame: every active
    // behaviour's quit step, once per world. For the app ending its loop without such an event.
    void Quit();
    bool killRequested() const { return _killRequested; }
    bool backPressed() const { return _backPressed; }
    bool hasFocus() const { return _hasFocus; }
    // Maps a `tap <name>` to a screen point (the app knows the canvas).
    void SetTapResolver(std::function<std::optional<Vector2>(const std::string&)> resolver) {
        _tapResolver = std::move(resolver);
    }
    const PointerState& pointer() const { return _pointer.state(); }
    int screenWidth() const { return _screenWidth; }
    int screenHeight() const { return _screenHeight; }
    void SetScreenSize(int w, int h) {
        _screenWidth = w;
        _screenHeight = h;
    }

    // ---- Scenes ----
    using SceneBuilder = SceneManager::Builder;
    void RegisterScene(const std::string& name, SceneBuilder builder);
    // A new, empty, activated scene that becomes the active one.
    Scene& CreateScene(const std::string& name);
    // Loads a registered scene at the end of this frame.
    void LoadScene(const std::string& name, LoadSceneMode mode = LoadSceneMode::Single);
    std::shared_ptr<AsyncOperation> LoadSceneAsync(const std::string& name, LoadSceneMode mode = LoadSceneMode::Single);
    Scene* activeScene() const { return _activeScene; }
    void SetActiveScene(Scene& s) { _activeScene = &s; }
    Scene& persistentScene() { return *_persistent; }
    std::vector<Scene*> LoadedScenes() const;
    // The same into `out` (cleared first), so a caller can reuse its storage.
    void LoadedScenes(std::vector<Scene*>& out) const;
    Scene* FindScene(const std::string& name) const;
    // Moves the object's root into the scene that survives scene changes.
    void MarkPersistent(GameObject& object);
    void UnloadScene(Scene& scene);
    AssetStore& assets() { return _assets; }

    // ---- Objects ----
    // Destroys at the end of the frame (components or game objects).
    void Destroy(Object* object);
    // Destroys now; inside a hierarchy walk it runs as soon as the walk ends.
    void DestroyImmediate(Object* object);
    GameObject* Instantiate(const GameObject& original, GameObject* parent = nullptr);
    GameObject* Instantiate(const GameObject& original, Vector3 position, Quaternion rotation,
                            GameObject* parent = nullptr);
    template <class T>
    std::vector<T*> FindObjectsOfType(bool includeInactive = false) const;
    template <class T>
    T* FindObjectOfType(bool includeInactive = false) const;
    // Like FindObjectOfType, without building a list (no allocation).
    template <class T>
    bool AnyObjectOfType(bool includeInactive = false) const;
    GameObject* Find(std::string_view name) const;

    // ---- Services ----
    TimeState& time() { return _time; }
    const TimeState& time() const { return _time; }
    Clock& clock() { return *_clock; }
    TweenManager& tweens() { return *_tweens; }
    RoutineScheduler& routines() { return *_routines; }
    void AddSystem(FrameSystem* system);
    void RemoveSystem(FrameSystem* system);

    // ---- Hooks used by GameObject/Behaviour ----
    void OnComponentAttached(Component& c);
    void OnActivityChanged(GameObject& g, bool nowActive);
    void OnBehaviourEnabledChanged(Behaviour& b, bool enabled);
    Scene* BuildTarget() const;

private:
    friend class ObjectCopier;
    friend class SceneManager;

    void ProcessEvents();
    void RunFixedSteps();
    void RunFirstFrameAndFrame();
    void RunAfterFrame();
    void RunEndOfFrame(double realDelta);
    void ActivateScene(Scene& s);
    void ActivateTree(GameObject& g);
    void DeactivateTree(GameObject& g);
    void CreateStep(Component& c);
    void EnableStep(Component& c);
    void DisableStep(Component& c);
    void DestroyGameObjectNow(GameObject& g);
    void DestroyComponentNow(Component& c);
    void RunDestructionSteps(GameObject& g);
    void FlushDeferredDestroys();
    static bool TakesSteps(const Behaviour& b, bool destructionsPending);
    void Broadcast(StepLists::Pass pass, void (*call)(Component&, bool), bool arg);
    std::unique_ptr<GameObject> Detach(GameObject& g);
    template <class T>
    static void Collect(const GameObject& g, std::vector<T*>& out, bool includeInactive);
    template <class T>
    static bool Any(const GameObject& g, bool includeInactive);

    static World* _current;
    World* _previous;
    TimeState _time;
    std::unique_ptr<Clock> _clock;
    std::unique_ptr<TweenManager> _tweens;
    std::unique_ptr<RoutineScheduler> _routines;
    std::vector<FrameSystem*> _systems;
    std::vector<std::unique_ptr<Scene>> _scenes;
    std::unique_ptr<Scene> _persistent;
    Scene* _activeScene = nullptr;
    Scene* _buildTarget = nullptr;
    AssetStore _assets;
    SceneManager _sceneManager;

    StepLists _steps;
    std::vector<ObjectHandle> _pendingDestroy;
    std::vector<ObjectHandle> _deferredImmediate;
    int _walkDepth = 0;
    double _fixedAccumulator = 0;

    std::vector<InputEvent> _events;
    std::vector<InputEvent> _carried;
    std::function<std::optional<Vector2>(const std::string&)> _tapResolver;
    PointerInput _pointer;
    bool _quitRequested = false, _killRequested = false, _backPressed = false, _hasFocus = true;
    int _screenWidth, _screenHeight;
};

template <class T>
void World::Collect(const GameObject& g, std::vector<T*>& out, bool includeInactive) {
    if (!includeInactive && !g.activeSelf()) return;
    for (const auto& c : g.components())
        if (auto* t = dynamic_cast<T*>(c.get()); t && !c->IsDestroyRequested()) out.push_back(t);
    for (const auto& child : g.children()) Collect(*child, out, includeInactive);
}

template <class T>
bool World::Any(const GameObject& g, bool includeInactive) {
    if (!includeInactive && !g.activeSelf()) return false;
    for (const auto& c : g.components())
        if (dynamic_cast<T*>(c.get()) && !c->IsDestroyRequested()) return true;
    for (const auto& child : g.children())
        if (Any<T>(*child, includeInactive)) return true;
    return false;
}

template <class T>
bool World::AnyObjectOfType(bool includeInactive) const {
    for (const auto& s : _scenes)
        for (const auto& root : s->roots())
            if (Any<T>(*root, includeInactive)) return true;
    for (const auto& root : _persistent->roots())
        if (Any<T>(*root, includeInactive)) return true;
    return false;
}

template <class T>
std::vector<T*> World::FindObjectsOfType(bool includeInactive) const {
    std::vector<T*> out;
    for (Scene* s : LoadedScenes())
        for (const auto& root : s->roots()) Collect(*root, out, includeInactive);
    return out;
}

template <class T>
T* World::FindObjectOfType(bool includeInactive) const {
    auto all = FindObjectsOfType<T>(includeInactive);
    return all.empty() ? nullptr : all.front();
}

// Shorthands on the current world.
inline void Destroy(Object* o) { World::Current().Destroy(o); }
inline void DestroyImmediate(Object* o) { World::Current().DestroyImmediate(o); }
inline GameObject* Instantiate(const GameObject& original, GameObject* parent = nullptr) {
    return World::Current().Instantiate(original, parent);
}
inline GameObject* Instantiate(const GameObject& original, Vector3 position, Quaternion rotation,
                               GameObject* parent = nullptr) {
    return World::Current().Instantiate(original, position, rotation, parent);
}
// Copies the component's object and returns the copy's matching component.
template <class T>
T* Instantiate(const T& component, GameObject* parent = nullptr) {
    const GameObject& src = component.gameObject();
    auto srcList = src.template GetComponents<T>();
    std::size_t index = 0;
    for (std::size_t i = 0; i < srcList.size(); ++i)
        if (srcList[i] == &component) index = i;
    GameObject* copy = World::Current().Instantiate(src, parent);
    auto list = copy->template GetComponents<T>();
    return index < list.size() ? list[index] : nullptr;
}
template <class T>
std::vector<T*> FindObjectsOfType(bool includeInactive = false) {
    return World::Current().FindObjectsOfType<T>(includeInactive);
}
template <class T>
T* FindObjectOfType(bool includeInactive = false) {
    return World::Current().FindObjectOfType<T>(includeInactive);
}

} // namespace engine
