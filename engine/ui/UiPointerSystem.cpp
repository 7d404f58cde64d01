/*
 * Turns a world's pointer state into down, exit and up calls on UI components. OnPointerFrame
 * picks Press, Move or Release; each hit-tests the canvases, and UpdateHover compares the new
 * chain of object and ancestors with the previous one to find what was left. Calls go through
 * Deliver, which works on weak handles because handlers may destroy objects. The system lives in a
 * holder component on a template in the world's assets, where For and Find look it up by name.
 */
#include "engine/ui/UiPointerSystem.h"
#include <algorithm>
#include <memory>
#include <stdexcept>
#include "engine/core/Guarded.h"
#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/IPointerDownHandler.h"
#include "engine/ui/IPointerExitHandler.h"
#include "engine/ui/IPointerUpHandler.h"

namespace engine {

namespace {
constexpr const char* HOLDER_NAME = "UiPointerSystem";
constexpr std::size_t CHAIN_CAPACITY = 64;

// Keeps a world's pointer system alive inside the world's asset store, so the
// system is removed and freed when the world clears its assets at its end.
class PointerSystemHolder : public Component {
public:
    explicit PointerSystemHolder(World& world) : _world(world), system(std::make_unique<UiPointerSystem>(world)) {
        _world.AddSystem(system.get());
    }
    // Runs before the system member is destroyed, so the world drops its pointer while the object
    // still exists.
    ~PointerSystemHolder() override { _world.RemoveSystem(system.get()); }
    PointerSystemHolder(const PointerSystemHolder&) = delete;
    PointerSystemHolder& operator=(const PointerSystemHolder&) = delete;

private:
    World& _world;

public:
    std::unique_ptr<UiPointerSystem> system;
};

// Walks the hierarchy parent first and overwrites best at each hit, so the last object hit in draw
// order wins. The caller passes the same best through all canvases, which lets a later canvas
// override an earlier one. An inactive object cuts off its whole subtree.
void Visit(GameObject& g, bool blocks, Vector2 point, GameObject*& best) {
    if (!g.activeSelf()) return;
    const auto& components = g.components();
    // Groups are settled before any graphic on the same object is tested. With blocks false from
    // above, a group with blocksRaycasts on still gives false, unless ignoreParentGroups is set,
    // in which case its own value replaces the inherited one.
    for (const auto& c : components)
        if (auto* group = dynamic_cast<const CanvasGroup*>(c.get()); group && group->enabled())
            blocks = group->ignoreParentGroups ? group->blocksRaycasts : blocks && group->blocksRaycasts;
    if (blocks) {
        for (const auto& c : components) {
            auto* graphic = dynamic_cast<const Graphic*>(c.get());
            if (graphic && graphic->enabled() && graphic->raycastTarget && graphic->Raycast(point)) {
                best = &g;
                // One catching graphic is enough for this object; the children are still visited
                // and may replace it.
                break;
            }
        }
    }
    const auto& children = g.children();
    // Visited even when blocks is false, since a group further down can ignore its parents and
    // turn hits on again.
    for (std::size_t i = 0; i < children.size(); ++i) Visit(*children[i], blocks, point, best);
}

template <class Handler>
bool HasHandler(const GameObject& g) {
    for (const auto& c : g.components())
        if (dynamic_cast<const Handler*>(c.get()) && c->IsActiveAndEnabled()) return true;
    return false;
}

template <class Handler>
GameObject* FindUp(GameObject* g) {
    for (; g; g = g->parent())
        if (HasHandler<Handler>(*g)) return g;
    return nullptr;
}
} // namespace

UiPointerSystem& UiPointerSystem::For(World& world) {
    if (UiPointerSystem* s = Find(world)) return *s;
    // CreateTemplate takes no world, so the holder can be made only while the requested world is
    // the current one.
    if (&World::Current() != &world) throw std::logic_error("UiPointerSystem::For: the world is not the current one");
    GameObject* holder = GameObject::CreateTemplate(HOLDER_NAME);
    return *holder->AddComponent<PointerSystemHolder>(world)->system;
}

UiPointerSystem* UiPointerSystem::Find(World& world) {
    // The name is a quick filter; the component lookup confirms that the template really is a
    // holder.
    for (const auto& t : world.assets().templates())
        if (t->name == HOLDER_NAME)
            if (auto* h = t->GetComponent<PointerSystemHolder>()) return h->system.get();
    return nullptr;
}

UiPointerSystem::UiPointerSystem(World& world) : _world(world) {
    _canvases.reserve(16);
    _ordered.reserve(16);
    _hover.reserve(CHAIN_CAPACITY);
    _nextHover.reserve(CHAIN_CAPACITY);
    _handlers.reserve(CHAIN_CAPACITY);
}

UiPointerSystem::~UiPointerSystem() = default;

void UiPointerSystem::Register(Canvas& canvas) {
    for (const auto& r : _canvases)
        if (r.Get() == &canvas) return;
    _canvases.emplace_back(&canvas);
}

const std::vector<Canvas*>& UiPointerSystem::CanvasesInDrawOrder() {
    _ordered.clear();
    for (const auto& r : _canvases) {
        Canvas* c = r.Get();
        // Canvases that are not roots are left out here because Visit reaches them through the
        // children of their root.
        if (!c || !c->IsActiveAndEnabled() || !c->isRootCanvas()) continue;
        // Insertion keeps equal orders in creation order without a sort buffer.
        auto at = std::upper_bound(_ordered.begin(), _ordered.end(), c,
                                   [](const Canvas* a, const Canvas* b) { return a->sortingOrder < b->sortingOrder; });
        // With orders 0, 5, 0 registered in turn, the third goes in at index 1: after the first 0
        // and before the 5.
        _ordered.insert(at, c);
    }
    return _ordered;
}

GameObject* UiPointerSystem::Raycast(Vector2 screenPoint) {
    GameObject* best = nullptr;
    for (Canvas* c : CanvasesInDrawOrder()) {
        c->UpdateTransform();
        Visit(c->gameObject(), true, screenPoint, best);
    }
    return best;
}

bool UiPointerSystem::Contains(const std::vector<Ref<GameObject>>& chain, const GameObject* g) {
    if (!g) return false;
    for (const auto& r : chain)
        if (r.Get() == g) return true;
    return false;
}

template <class Handler, class Call>
void UiPointerSystem::Deliver(GameObject& target, Call call) {
    // Handlers may add, remove or destroy components; work from handles taken first.
    const std::size_t start = _handlers.size();
    // _handlers is used as a stack: a Deliver started from inside a handler appends above this
    // call's range and cuts back to its own start. Elements are read by index, since that growth
    // may move the storage.
    for (const auto& c : target.components())
        if (dynamic_cast<Handler*>(c.get()) && c->IsActiveAndEnabled()) _handlers.emplace_back(c.get());
    const std::size_t end = _handlers.size();
    for (std::size_t i = start; i < end; ++i) {
        Component* c = _handlers[i].Get();
        // An earlier handler in this loop may have destroyed or disabled this one.
        if (!c || !c->IsActiveAndEnabled()) continue;
        if (auto* h = dynamic_cast<Handler*>(c)) Guarded([&] { call(*h, _data); });
    }
    _handlers.resize(start);
}

void UiPointerSystem::UpdateHover(GameObject* hit) {
    _nextHover.clear();
    // The chain runs from the hit object up to its root, so moving between two children of one
    // panel exits the child but not the panel. A null hit gives an empty chain, and everything
    // held before is exited.
    for (GameObject* g = hit; g; g = g->parent()) _nextHover.emplace_back(g);
    _data.hitObject = hit;
    _data.overPressedObject = Contains(_nextHover, _data.pressedObject.Get());
    _hover.swap(_nextHover);
    // _nextHover now holds the chain being left.
    for (std::size_t i = 0; i < _nextHover.size(); ++i) {
        GameObject* g = _nextHover[i].Get();
        if (!g || Contains(_hover, g)) continue;
        Deliver<IPointerExitHandler>(*g, [](IPointerExitHandler& h, const PointerEventData& d) { h.OnPointerExit(d); });
    }
    _nextHover.clear();
}

void UiPointerSystem::Press(Vector2 position) {
    GameObject* hit = Raycast(position);
    _data.position = position;
    _data.pressPosition = position;
    // Dropping the old chain means a press sends no exit calls; UpdateHover then just records the
    // new chain.
    _hover.clear();
    GameObject* target = FindUp<IPointerDownHandler>(hit);
    // Must be set before UpdateHover, which derives overPressedObject from it.
    _data.pressedObject = target;
    _pressing = true;
    UpdateHover(hit);
    if (target)
        Deliver<IPointerDownHandler>(*target,
                                     [](IPointerDownHandler& h, const PointerEventData& d) { h.OnPointerDown(d); });
}

void UiPointerSystem::Move(Vector2 position) {
    _data.position = position;
    UpdateHover(Raycast(position));
}

void UiPointerSystem::Release(Vector2 position) {
    // Brings the event data to the release point and sends pending exits first, so OnPointerUp
    // sees the final overPressedObject.
    Move(position);
    _pressing = false;
    // Read again through the handle, as an exit handler may have destroyed the pressed object.
    if (GameObject* target = _data.pressedObject.Get())
        Deliver<IPointerUpHandler>(*target, [](IPointerUpHandler& h, const PointerEventData& d) { h.OnPointerUp(d); });
    _hover.clear();
}

void UiPointerSystem::OnPointerFrame() {
    const PointerState& p = _world.pointer();
    // A press and release within one frame run Press here and Release below, so a quick tap gets
    // both calls.
    if (p.pressedThisFrame)
        Press(p.position);
    else if (_pressing && p.held)
        Move(p.position);
    if (p.releasedThisFrame && _pressing) Release(p.position);
    // No OnPointerUp is sent in this case.
    if (_pressing && !p.held) {
        // The press ended without a release this system saw.
        _pressing = false;
        _hover.clear();
    }
}

void UiPointerSystem::OnEndOfFrame(double) {
    // Until this runs, handles of destroyed canvases stay in the list and CanvasesInDrawOrder
    // skips them.
    std::erase_if(_canvases, [](const Ref<Canvas>& r) { return !r.IsAlive(); });
}

} // namespace engine
