/*
 * Drives the frame and the lives of the objects in it. Step reads the clock, feeds queued input to
 * the pointer, runs the behaviours' passes with systems, routines and tweens between them, and
 * leaves requested destruction, scene changes and list compaction to the end of the frame.
 * Activating a tree runs creation and enabling hooks; deactivating and destroying run their
 * counterparts. Hierarchy walks count themselves in _walkDepth, and immediate destruction asked
 * for inside one is queued until the outermost has ended. Worlds nest: a new one becomes current,
 * and its destructor restores the one before.
 */
#include "engine/core/World.h"
#include <algorithm>
#include <stdexcept>
#include "engine/core/Guarded.h"
#include "engine/core/Log.h"
#include "engine/core/ObjectCopier.h"
#include "engine/core/RandomSource.h"
#include "engine/core/SimulatedClock.h"
#include "engine/core/Trace.h"
#include "engine/routine/RoutineScheduler.h"
#include "engine/tween/TweenManager.h"

namespace engine {

World* World::_current = nullptr;

// Active and enabled, and not waiting for its destruction (nor its object's):
// the fixed, first-frame, per-frame and after-frame steps. A behaviour whose
// destruction is asked for still draws this frame and still hears focus and quit.
// Every destruction asked for waits in the world's pending list until the end
// of the frame, so with that list empty nothing awaits it and the walk up each
// behaviour's parents, the costliest part of the passes, is left out. The
// activity test is Behaviour::IsActiveAndEnabled (final) read in place.
bool World::TakesSteps(const Behaviour& b, bool destructionsPending) {
    const GameObject* g = b._gameObject;
    return b.enabled() && g && !b._destroyed && g->activeInHierarchy() &&
        !(destructionsPending && b.IsAwaitingDestruction());
}

// Holds the world in a hierarchy walk; destructions asked for meanwhile
// run when the outermost walk ends, so no walk sees its tree change.
class WalkGuard {
public:
    explicit WalkGuard(int& depth) : _depth(depth) { ++_depth; }
    // Also runs on the early returns in ActivateTree, so the count cannot stay raised and hold
    // back destruction for good.
    ~WalkGuard() { --_depth; }
    WalkGuard(const WalkGuard&) = delete;
    WalkGuard& operator=(const WalkGuard&) = delete;

private:
    int& _depth;
};

World::World(WorldOptions options)
    : _previous(_current),
      _clock(options.clock ? std::move(options.clock) : std::make_unique<SimulatedClock>()),
      _tweens(std::make_unique<TweenManager>()),
      _routines(std::make_unique<RoutineScheduler>()),
      _persistent(std::make_unique<Scene>("Persistent")),
      _sceneManager(*this, options.loadFrames),
      _screenWidth(options.screenWidth),
      _screenHeight(options.screenHeight) {
    // The members above were built while the previous world was still current; from here
    // World::Current gives this one.
    _current = this;
    _persistent->_activated = true;
    Random::InitState(options.seed);
    _pendingDestroy.reserve(256);
    _deferredImmediate.reserve(64);
    _events.reserve(64);
    _carried.reserve(64);
}

World::~World() {
    // Scenes go first so destruction steps still see the services.
    while (!_scenes.empty()) UnloadScene(*_scenes.back());
    auto& roots = _persistent->_roots;
    while (!roots.empty()) DestroyGameObjectNow(*roots.back());
    _routines->Clear();
    _tweens->KillAll();
    // Cleared here and not left to member destruction: a SystemHolder on a template calls
    // RemoveSystem, which needs _systems alive.
    _assets.Clear();
    _current = _previous;
}

World& World::Current() {
    if (!_current) throw std::logic_error("No engine world is running");
    return *_current;
}

// ---------------------------------------------------------------- frame loop

void World::Step() {
    const double real = _clock->BeginFrame(_time.targetFrameRate);
    // Caps a hitch: with the default maximum, a 2 second stall advances unscaled time by 1/3
    // second, and game time by that times the scale. realtimeSinceStartup still follows the clock,
    // and OnEndOfFrame gets the uncapped value.
    const float unscaled = static_cast<float>(std::min<double>(real, _time.maximumDeltaTime));
    ++_time.frameCount;
    _time.unscaledDeltaTime = unscaled;
    _time.deltaTime = unscaled * _time.timeScale;
    _time.time += _time.deltaTime;
    _time.unscaledTime += unscaled;
    _time.realtimeSinceStartup = _clock->Now();
    // Stamped before any hook runs, so records traced during the frame carry its number and times.
    Trace::SetFrame(_time.frameCount, _time.time, _time.realtimeSinceStartup);

    ProcessEvents();
    RunFixedSteps();
    _pointer.Latch();
    // Walked by index with the size read each time, so a callback may add a system: push_back can
    // move the storage, which would break an iterator. The added system is called in this same
    // loop.
    for (std::size_t i = 0; i < _systems.size(); ++i) Guarded([&] { _systems[i]->OnPointerFrame(); });

    RunFirstFrameAndFrame();
    // Routines and tweens advance between OnFrame and OnAfterFrame, so the after-frame hooks see
    // what both have changed this frame.
    Guarded([&] { _routines->ResumeFrame(_time.deltaTime); });
    Guarded([&] { _tweens->Step(_time.deltaTime, _time.unscaledDeltaTime); });
    RunAfterFrame();

    for (std::size_t i = 0; i < _systems.size(); ++i) Guarded([&] { _systems[i]->OnDraw(); });
    // The count is taken once, so behaviours created while drawing wait for the next frame. One
    // destroyed meanwhile leaves a null at its index and shifts nothing.
    const std::size_t n = _steps.Size(StepLists::IMMEDIATE_GUI);
    for (std::size_t i = 0; i < n; ++i) {
        Behaviour* b = _steps.At(StepLists::IMMEDIATE_GUI, i);
        if (b && b->_started && b->IsActiveAndEnabled()) Guarded([&] { b->OnImmediateGui(); });
    }
    RunEndOfFrame(real);
}

void World::StepFrames(int frames) {
    for (int i = 0; i < frames; ++i) Step();
}

void World::StepSeconds(double seconds) {
    // The 1e-9 absorbs rounding in the summed deltas, which could otherwise cost an extra frame.
    // For 2 seconds the guard below allows 2 * 60 * 4 + 4 = 484 frames, so the call returns even
    // at time scale 0.
    const double end = _time.time + seconds - 1e-9;
    // A frozen game clock would never get there; bound by real frames too.
    long long guard = static_cast<long long>(seconds * 60.0 * 4) + 4;
    while (_time.time < end && guard-- > 0) Step();
}

void World::RunFixedSteps() {
    // Time short of a whole step is kept: a 0.04 second frame at 1/60 runs two steps and carries
    // about 0.0067 seconds into the next frame.
    _fixedAccumulator += _time.deltaTime;
    int steps = 0;
    const double fixed = _time.fixedDeltaTime;
    while (_fixedAccumulator + 1e-9 >= fixed && steps < 8) {
        _fixedAccumulator -= fixed;
        ++steps;
        _time.inFixedStep = true;
        // Counted anew for each step, so a behaviour created in one fixed step joins from the
        // next, even within the same frame.
        const std::size_t n = _steps.Size(StepLists::FIXED_STEP);
        for (std::size_t i = 0; i < n; ++i) {
            Behaviour* b = _steps.At(StepLists::FIXED_STEP, i);
            // _started is not asked for here, so a behaviour can take fixed steps before its
            // OnFirstFrame. The pending list is tested for each behaviour, because the hook just
            // before may have asked for a destruction.
            if (b && TakesSteps(*b, !_pendingDestroy.empty())) Guarded([&] { b->OnFixedStep(); });
        }
        for (std::size_t i = 0; i < _systems.size(); ++i)
            Guarded([&] { _systems[i]->OnFixedStep(_time.fixedDeltaTime); });
        _time.inFixedStep = false;
    }
    // At the limit of eight steps the backlog is cut to one step, or slow frames would pile up
    // work for later ones. A 1/3 second frame holds about 20 steps of 1/60: 8 run, 1 is kept and
    // about 11 are dropped.
    if (steps == 8) _fixedAccumulator = std::min(_fixedAccumulator, fixed);
    // The 1e-9 tolerance in the loop can take a step slightly early and leave a tiny negative
    // remainder.
    if (_fixedAccumulator < 0) _fixedAccumulator = 0;
}

void World::RunFirstFrameAndFrame() {
    // Behaviours made during these steps start next frame at the earliest.
    const long long frame = _time.frameCount;
    const std::size_t unstarted = _steps.UnstartedSize();
    for (std::size_t i = 0; i < unstarted; ++i) {
        Behaviour* b = _steps.Unstarted(i);
        // One created during this frame's events or fixed steps has _createdFrame equal to frame
        // and waits; one made before the first Step has 0 and starts in frame 1. An inactive or
        // disabled behaviour stays on the list until it can take steps.
        if (!b || b->_started || b->_createdFrame >= frame || !TakesSteps(*b, !_pendingDestroy.empty())) continue;
        // Set before the hook, so OnFirstFrame is not called again even if it fails.
        b->_started = true;
        Guarded([&] { b->OnFirstFrame(); });
    }
    // Must follow the loop: it erases from the list, which would shift the indices still to be
    // visited.
    _steps.DropStarted();
    // Counted after the first-frame hooks, so a behaviour that has just started also gets OnFrame
    // in this frame.
    const std::size_t n = _steps.Size(StepLists::FRAME);
    for (std::size_t i = 0; i < n; ++i) {
        Behaviour* b = _steps.At(StepLists::FRAME, i);
        if (b && b->_started && TakesSteps(*b, !_pendingDestroy.empty())) Guarded([&] { b->OnFrame(); });
    }
}

void World::RunAfterFrame() {
    const std::size_t n = _steps.Size(StepLists::AFTER_FRAME);
    for (std::size_t i = 0; i < n; ++i) {
        Behaviour* b = _steps.At(StepLists::AFTER_FRAME, i);
        if (b && b->_started && TakesSteps(*b, !_pendingDestroy.empty())) Guarded([&] { b->OnAfterFrame(); });
    }
}

void World::RunEndOfFrame(double realDelta) {
    Guarded([&] { _routines->ResumeEndOfFrame(); });
    // Destruction steps may ask for more destruction; those run in this same pass.
    for (int round = 0; round < 64 && !_pendingDestroy.empty(); ++round) {
        // The list is swapped out because destruction hooks push onto _pendingDestroy, which could
        // move its storage under the loop. Handles are kept instead of pointers, since an object
        // may already have gone with a parent earlier in the batch. Whatever is left after 64
        // rounds waits for the next frame.
        std::vector<ObjectHandle> batch;
        batch.swap(_pendingDestroy);
        for (ObjectHandle h : batch)
            if (Object* o = Object::Resolve(h)) DestroyImmediate(o);
        if (_pendingDestroy.empty()) {
            batch.clear();
            _pendingDestroy.swap(batch); // keep the reserved buffer
        }
    }
    _sceneManager.Process();
    // Compaction moves positions within the lists, so it has to wait until the frame's passes are
    // over.
    _steps.Compact();
    for (std::size_t i = 0; i < _systems.size(); ++i) Guarded([&] { _systems[i]->OnEndOfFrame(realDelta); });
}

// ------------------------------------------------------------------- events

void World::PushEvent(const InputEvent& e) { _events.push_back(e); }

// Reaches active and enabled behaviours even before their OnFirstFrame, as _started is not tested.
void World::Broadcast(StepLists::Pass pass, void (*call)(Component&, bool), bool arg) {
    const std::size_t n = _steps.Size(pass);
    for (std::size_t i = 0; i < n; ++i) {
        Behaviour* b = _steps.At(pass, i);
        if (b && b->IsActiveAndEnabled()) Guarded([&] { call(*b, arg); });
    }
}

void World::Quit() {
    if (_quitRequested) return;
    // Set before the broadcast, so an OnQuit hook that calls Quit returns at once instead of
    // starting a second round.
    _quitRequested = true;
    Broadcast(
        StepLists::QUIT, [](Component& c, bool) { c.OnQuit(); }, true);
}

void World::ProcessEvents() {
    _backPressed = false;
    // Events held back last frame come first, in their order.
    if (!_carried.empty()) {
        // With A and B carried and C new, this gives A, B, C. The swap then makes that the working
        // list and leaves the old copy of C in _carried, hence the clear.
        _carried.insert(_carried.end(), _events.begin(), _events.end());
        _events.swap(_carried);
        _carried.clear();
    }
    _pointer.BeginFrame();
    std::size_t i = 0;
    for (; i < _events.size(); ++i) {
        // Copied, because a focus or quit hook may call PushEvent and move the vector's storage.
        // An event pushed that way is reached by this same loop unless something stops it first.
        const InputEvent e = _events[i];
        bool stop = false;
        switch (e.type) {
        // A refused edge waits, with every event after it, for the next frame.
        case InputEvent::Type::Down: stop = !_pointer.Press({e.x, e.y}); break;
        case InputEvent::Type::Up: stop = !_pointer.Release({e.x, e.y}); break;
        case InputEvent::Type::Move: _pointer.Move({e.x, e.y}); break;
        case InputEvent::Type::FocusOut:
        case InputEvent::Type::FocusIn: {
            const bool focused = e.type == InputEvent::Type::FocusIn;
            // A repeat of the current focus state is dropped, so the hooks hear only real changes.
            if (_hasFocus == focused) break;
            _hasFocus = focused;
            Broadcast(
                StepLists::FOCUS_CHANGE, [](Component& c, bool f) { c.OnFocusChange(f); }, focused);
            break;
        }
        case InputEvent::Type::Back: _backPressed = true; break;
        case InputEvent::Type::Quit: Quit(); break;
        case InputEvent::Type::Kill:
            _killRequested = true;
            stop = true;
            // Steps past the Kill itself, so that only the events after it are carried over.
            ++i;
            break;
        case InputEvent::Type::Tap: {
            // Tested before the name is resolved, so a postponed tap looks up its target in the
            // frame where it is delivered.
            if (_pointer.HasEdge()) {
                stop = true;
                break;
            }
            // With no resolver or no match the tap is reported and dropped; the break leaves only
            // the switch, so later events still run.
            std::optional<Vector2> at = _tapResolver ? _tapResolver(e.target) : std::nullopt;
            if (!at) {
                Log::Error("[Input] No active canvas object named \"" + e.target + "\" to tap");
                break;
            }
            _pointer.Tap(*at);
            break;
        }
        }
        if (stop) break;
    }
    // From Down, Up, Move with the Up refused, i is 1 and both Up and Move are carried.
    if (i < _events.size()) _carried.assign(_events.begin() + static_cast<std::ptrdiff_t>(i), _events.end());
    _events.clear();
}

// ------------------------------------------------------------------- scenes

void World::RegisterScene(const std::string& name, SceneBuilder builder) {
    _sceneManager.Register(name, std::move(builder));
}

// The new scene also becomes the active one, where BuildTarget puts new roots unless a build
// target is set. Scenes are held by pointer, so the returned reference survives growth of _scenes.
Scene& World::CreateScene(const std::string& name) {
    _scenes.push_back(std::make_unique<Scene>(name));
    Scene& s = *_scenes.back();
    s._activated = true;
    _activeScene = &s;
    return s;
}

void World::LoadScene(const std::string& name, LoadSceneMode mode) { _sceneManager.Load(name, mode); }

std::shared_ptr<AsyncOperation> World::LoadSceneAsync(const std::string& name, LoadSceneMode mode) {
    return _sceneManager.LoadAsync(name, mode);
}

void World::ActivateScene(Scene& s) {
    {
        WalkGuard guard(_walkDepth);
        s._activated = true;
        // Every root is refreshed before the first hook runs, so a creation hook that looks at
        // another root finds its activity up to date.
        for (const auto& r : s._roots) r->RefreshActiveInHierarchy();
        // A creation step may move its root to another scene (persistent
        // objects) or add roots; walk the roots as they were, by handle.
        std::vector<Ref<GameObject>> roots;
        roots.reserve(s._roots.size());
        for (const auto& r : s._roots) roots.emplace_back(r.get());
        for (const Ref<GameObject>& r : roots)
            if (GameObject* root = r.Get(); root && root->activeInHierarchy()) ActivateTree(*root);
    }
    // Outside the block on purpose: while the guard still counts, the flush would return without
    // destroying anything.
    FlushDeferredDestroys();
}

std::vector<Scene*> World::LoadedScenes() const {
    std::vector<Scene*> out;
    LoadedScenes(out);
    return out;
}

void World::LoadedScenes(std::vector<Scene*>& out) const {
    out.clear();
    for (const auto& s : _scenes) out.push_back(s.get());
    // Last, so that Find prefers a match in an ordinary scene to a persistent one.
    out.push_back(_persistent.get());
}

Scene* World::FindScene(const std::string& name) const {
    for (const auto& s : _scenes)
        if (s->_name == name) return s.get();
    return _persistent->_name == name ? _persistent.get() : nullptr;
}

// Moves the whole tree, starting from its root, because a scene's list owns roots only.
void World::MarkPersistent(GameObject& object) {
    GameObject* root = &object;
    while (root->_parent) root = root->_parent;
    Scene* from = root->_scene;
    // Besides saving work, this keeps the two root lists distinct; pushing onto the list being
    // searched could invalidate the iterator.
    if (!from || from == _persistent.get()) return;
    auto it = std::find_if(from->_roots.begin(), from->_roots.end(), [root](const auto& p) { return p.get() == root; });
    if (it == from->_roots.end()) return;
    // Remembered because the object may come from a scene that is not yet activated. The
    // persistent scene is, so the move itself can wake the tree, which then needs its creation and
    // enabling hooks.
    const bool was = root->activeInHierarchy();
    _persistent->_roots.push_back(std::move(*it));
    from->_roots.erase(it);
    struct Walk {
        static void Set(GameObject& g, Scene* s) {
            g._scene = s;
            for (const auto& c : g._children) Set(*c, s);
        }
    };
    Walk::Set(*root, _persistent.get());
    root->RefreshActiveInHierarchy();
    if (!was && root->activeInHierarchy()) ActivateTree(*root);
}

// Each destroyed root leaves the list, so the loop ends, and it also takes roots that destruction
// hooks add meanwhile.
void World::UnloadScene(Scene& scene) {
    while (!scene._roots.empty()) DestroyGameObjectNow(*scene._roots.back());
    auto it = std::find_if(_scenes.begin(), _scenes.end(), [&](const auto& p) { return p.get() == &scene; });
    // The persistent scene is not in _scenes, so passing it empties it but keeps it.
    if (it == _scenes.end()) return;
    // Both pointers are cleared before the erase frees the scene. The oldest remaining scene then
    // takes over as active.
    if (_activeScene == &scene) _activeScene = nullptr;
    if (_buildTarget == &scene) _buildTarget = nullptr;
    _scenes.erase(it);
    if (!_activeScene && !_scenes.empty()) _activeScene = _scenes.front().get();
}

Scene* World::BuildTarget() const {
    if (_buildTarget) return _buildTarget;
    if (_activeScene) return _activeScene;
    // Code that makes objects before any scene exists gets a default one.
    return &const_cast<World*>(this)->CreateScene("Main");
}

GameObject* World::Find(std::string_view name) const {
    for (Scene* s : LoadedScenes())
        if (GameObject* g = s->Find(name); g && g->activeInHierarchy()) return g;
    return nullptr;
}

// --------------------------------------------------------------- life cycle

void World::CreateStep(Component& c) {
    if (c._created || c._destroyed) return;
    // Set before the hook, so an OnCreate that switches its own object off and on does not run a
    // second time.
    c._created = true;
    c._createdFrame = _time.frameCount;
    // Listed before OnCreate, so behaviours that the hook creates come after their maker in every
    // pass.
    if (auto* b = dynamic_cast<Behaviour*>(&c)) _steps.Add(*b);
    Guarded([&] { c.OnCreate(); });
}

void World::EnableStep(Component& c) {
    if (c._enabledCalled || c._destroyed || !c._created) return;
    // Other components have no enabled flag to check here, so an active object is enough for them.
    if (auto* b = dynamic_cast<Behaviour*>(&c); b && !b->enabled()) return;
    c._enabledCalled = true;
    Guarded([&] { c.OnEnabled(); });
}

void World::DisableStep(Component& c) {
    // Only a component that had OnEnabled gets OnDisabled, which keeps the two hooks paired
    // however often this is called.
    if (!c._enabledCalled) return;
    c._enabledCalled = false;
    Guarded([&] { _routines->StopOwner(c); });
    Guarded([&] { c.OnDisabled(); });
}

void World::ActivateTree(GameObject& g) {
    WalkGuard guard(_walkDepth);
    // By index, because a hook may add components and move the vector's storage; those added are
    // visited too. Removal cannot shift the indices, since the guard defers immediate destruction.
    for (std::size_t i = 0; i < g._components.size(); ++i) {
        // A hook may have switched the object off. What was enabled has then been disabled
        // already, and going on would enable the rest of an inactive object.
        if (!g.activeInHierarchy()) return;
        Component& c = *g._components[i];
        CreateStep(c);
        if (g.activeInHierarchy()) EnableStep(c);
    }
    for (std::size_t i = 0; i < g._children.size(); ++i) {
        if (!g.activeInHierarchy()) return;
        GameObject& child = *g._children[i];
        // A child switched off itself is skipped with everything below it; its creation hooks wait
        // until it is activated.
        if (child._activeSelf) ActivateTree(child);
    }
}

void World::DeactivateTree(GameObject& g) {
    WalkGuard guard(_walkDepth);
    for (std::size_t i = 0; i < g._components.size(); ++i) DisableStep(*g._components[i]);
    for (std::size_t i = 0; i < g._children.size(); ++i)
        if (g._children[i]->_activeSelf) DeactivateTree(*g._children[i]);
}

void World::OnComponentAttached(Component& c) {
    // On an inactive object nothing runs yet; ActivateTree creates and enables the component once
    // the object becomes active.
    if (!c._gameObject || !c._gameObject->activeInHierarchy()) return;
    CreateStep(c);
    if (c._gameObject->activeInHierarchy()) EnableStep(c);
}

void World::OnActivityChanged(GameObject& g, bool nowActive) {
    if (nowActive)
        ActivateTree(g);
    else
        DeactivateTree(g);
    if (_walkDepth == 0) FlushDeferredDestroys();
}

void World::OnBehaviourEnabledChanged(Behaviour& b, bool enabled) {
    // Before creation the flag alone is enough, because EnableStep reads it when activation gets
    // to this behaviour.
    if (!b._created || !b._gameObject || !b._gameObject->activeInHierarchy()) return;
    if (enabled)
        EnableStep(b);
    else
        DisableStep(b);
}

// ---------------------------------------------------------------- destroying

void World::Destroy(Object* object) {
    if (!object) return;
    if (auto* g = dynamic_cast<GameObject*>(object)) {
        if (g->_destroyRequested || g->_destroying) return;
        g->_destroyRequested = true;
        _pendingDestroy.push_back(g->Handle());
    } else if (auto* c = dynamic_cast<Component*>(object)) {
        // Other code reaches an object's transform without a null test, as Instantiate does, so an
        // object must not be left without one.
        if (dynamic_cast<Transform*>(c)) {
            Log::Error("[World] A Transform cannot be destroyed; destroy its game object instead");
            return;
        }
        if (c->_destroyRequested || c->_destroyed) return;
        c->_destroyRequested = true;
        _pendingDestroy.push_back(c->Handle());
    }
}

void World::DestroyImmediate(Object* object) {
    if (!object) return;
    // A caller further up the stack is indexing component or child lists, and destroying now would
    // shift them. The handle lets the flush skip an object that has died by then.
    if (_walkDepth > 0) {
        _deferredImmediate.push_back(object->Handle());
        return;
    }
    if (auto* g = dynamic_cast<GameObject*>(object)) {
        if (!g->_destroying) DestroyGameObjectNow(*g);
    } else if (auto* c = dynamic_cast<Component*>(object)) {
        DestroyComponentNow(*c);
    }
    FlushDeferredDestroys();
}

void World::RunDestructionSteps(GameObject& g) {
    g._destroying = true;
    ++g._componentsVersion;
    g.RefreshActiveInHierarchy();
    for (std::size_t i = 0; i < g._components.size(); ++i) {
        Component& c = *g._components[i];
        if (c._destroyed) continue;
        // Marked before OnDestroyed, so a hook that toggles activity cannot create or enable this
        // component again.
        c._destroyed = true;
        Guarded([&] { _routines->StopOwner(c); });
        // Without OnCreate there is no OnDestroyed, so hooks can count on their setup having run.
        if (c._created) Guarded([&] { c.OnDestroyed(); });
    }
    // The whole tree's hooks run before DestroyGameObjectNow frees anything, so a hook can still
    // reach its parent, siblings and children.
    for (std::size_t i = 0; i < g._children.size(); ++i) RunDestructionSteps(*g._children[i]);
}

std::unique_ptr<GameObject> World::Detach(GameObject& g) {
    auto take = [&](std::vector<std::unique_ptr<GameObject>>& list) -> std::unique_ptr<GameObject> {
        auto it = std::find_if(list.begin(), list.end(), [&](const auto& p) { return p.get() == &g; });
        if (it == list.end()) return nullptr;
        std::unique_ptr<GameObject> owned = std::move(*it);
        list.erase(it);
        return owned;
    };
    // The parent comes first: a child carries the scene and template marks of its tree too, but
    // its parent's list is what owns it.
    if (g._parent) return take(g._parent->_children);
    if (g._isTemplate) {
        auto& list = const_cast<std::vector<std::unique_ptr<GameObject>>&>(_assets.templates());
        return take(list);
    }
    if (g._scene) return take(g._scene->_roots);
    return nullptr;
}

void World::DestroyGameObjectNow(GameObject& g) {
    {
        WalkGuard guard(_walkDepth);
        // Disabling goes first, so an enabled component gets OnDisabled before OnDestroyed.
        if (g.activeInHierarchy()) DeactivateTree(g);
        RunDestructionSteps(g);
    }
    // Ownership leaves the list before the object is freed, so destructors run when the list is
    // whole again and no longer names it.
    std::unique_ptr<GameObject> owned = Detach(g);
    owned.reset();
}

void World::DestroyComponentNow(Component& c) {
    if (dynamic_cast<Transform*>(&c)) {
        Log::Error("[World] A Transform cannot be destroyed; destroy its game object instead");
        return;
    }
    if (c._destroyed || !c._gameObject) return;
    GameObject& g = *c._gameObject;
    {
        WalkGuard guard(_walkDepth);
        DisableStep(c);
        c._destroyed = true;
        ++g._componentsVersion;
        Guarded([&] { _routines->StopOwner(c); });
        if (c._created) Guarded([&] { c.OnDestroyed(); });
    }
    // Searched only after the hooks, which may have added components and so invalidated an earlier
    // iterator. The erase frees the component.
    auto it = std::find_if(g._components.begin(), g._components.end(), [&](const auto& p) { return p.get() == &c; });
    if (it != g._components.end()) g._components.erase(it);
}

void World::FlushDeferredDestroys() {
    if (_walkDepth > 0) return;
    while (!_deferredImmediate.empty()) {
        ObjectHandle h = _deferredImmediate.front();
        // Removed before the call, because DestroyImmediate ends by flushing again. With A and B
        // queued, destroying A also destroys B in that nested flush, and this loop then finds the
        // list empty.
        _deferredImmediate.erase(_deferredImmediate.begin());
        if (Object* o = Object::Resolve(h)) DestroyImmediate(o);
    }
}

// ------------------------------------------------------------------ copying

GameObject* World::Instantiate(const GameObject& original, GameObject* parent) {
    return Instantiate(original, original.transform().localPosition(), original.transform().localRotation(), parent);
}

GameObject* World::Instantiate(const GameObject& original, Vector3 position, Quaternion rotation, GameObject* parent) {
    std::unique_ptr<GameObject> copy = ObjectCopier::Copy(original);
    GameObject* raw = copy.get();
    struct Walk {
        static void Set(GameObject& g, Scene* s, bool templ) {
            g._scene = s;
            g._isTemplate = templ;
            for (const auto& c : g._children) Set(*c, s, templ);
        }
    };
    if (parent) {
        // A copy takes on its parent's scene and template mark, so one placed under a template is
        // itself part of that template.
        Walk::Set(*raw, parent->_scene, parent->_isTemplate);
        raw->_parent = parent;
        parent->_children.push_back(std::move(copy));
    } else {
        Scene* s = BuildTarget();
        // Without a parent the copy becomes an ordinary scene object, even when the original is a
        // template.
        Walk::Set(*raw, s, false);
        s->_roots.push_back(std::move(copy));
    }
    raw->RefreshActiveInHierarchy();
    // With a parent, position and rotation are relative to it: (1, 0, 0) under an unscaled,
    // unrotated parent at (10, 0, 0) lands at (11, 0, 0) in the world.
    raw->_transform->SetPosition(parent ? parent->transform().TransformPoint(position) : position);
    raw->_transform->SetRotation(parent ? parent->transform().rotation() * rotation : rotation);
    // Comes last, so creation hooks see the copy's final parent, scene and pose.
    if (raw->activeInHierarchy()) {
        ActivateTree(*raw);
        if (_walkDepth == 0) FlushDeferredDestroys();
    }
    return raw;
}

// ------------------------------------------------------------------ systems

void World::AddSystem(FrameSystem* system) {
    // Null and repeated systems are ignored, so a system is called once per phase, in order of
    // registration. The world keeps a bare pointer, so the owner must call RemoveSystem before the
    // system dies.
    if (system && std::find(_systems.begin(), _systems.end(), system) == _systems.end()) _systems.push_back(system);
}

void World::RemoveSystem(FrameSystem* system) { std::erase(_systems, system); }

} // namespace engine
