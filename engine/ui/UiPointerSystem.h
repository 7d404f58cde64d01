#pragma once
#include <vector>
#include "engine/core/FrameSystem.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"
#include "engine/ui/PointerEventData.h"

namespace engine {

class World;
class Canvas;
class GameObject;

// Delivers the primary pointer to the canvases of one world, each frame
// after the pointer state is set and before the per-frame hooks:
// - a press goes to the topmost object catching hits under the pointer, or
//   the nearest ancestor of it with an enabled IPointerDownHandler; that
//   object is the pressed object;
// - while held, an object that was under the pointer (the hit object and its
//   ancestors) and no longer is receives IPointerExitHandler calls;
// - the release goes to the pressed object's IPointerUpHandlers, wherever
//   the pointer is then.
// Catching hits: an enabled Graphic with raycastTarget on an object active in
// the hierarchy, the point on its rect, and no CanvasGroup above with
// blocksRaycasts off (opacity does not matter). Topmost follows draw order:
// canvases by sortingOrder, then the hierarchy, later siblings and children
// on top. A handler that throws is logged; the others still run.
class UiPointerSystem : public FrameSystem {
public:
    // The world's system, made and registered with the world on first use;
    // it is removed and destroyed with the world.
    static UiPointerSystem& For(World& world);
    // The world's system if it has been made, else nullptr.
    static UiPointerSystem* Find(World& world);

    explicit UiPointerSystem(World& world);
    ~UiPointerSystem() override;
    UiPointerSystem(const UiPointerSystem&) = delete;
    UiPointerSystem& operator=(const UiPointerSystem&) = delete;

    // Canvases register themselves at creation; destroyed ones drop out.
    void Register(Canvas& canvas);
    // The topmost object catching hits at the screen point, or nullptr.
    GameObject* Raycast(Vector2 screenPoint);
    // The root canvases that are active and enabled, in draw order. Valid
    // until the next call.
    const std::vector<Canvas*>& CanvasesInDrawOrder();
    // The pointer as last seen; pressedObject is the last press's.
    const PointerEventData& eventData() const { return _data; }
    bool isPressing() const { return _pressing; }

    void OnPointerFrame() override;
    void OnEndOfFrame(double realDelta) override;

private:
    void Press(Vector2 position);
    void Move(Vector2 position);
    void Release(Vector2 position);
    // Exits the objects of the old hover chain that are not above `hit`.
    void UpdateHover(GameObject* hit);
    static bool Contains(const std::vector<Ref<GameObject>>& chain, const GameObject* g);
    template <class Handler, class Call>
    void Deliver(GameObject& target, Call call);

    World& _world;
    std::vector<Ref<Canvas>> _canvases;
    std::vector<Canvas*> _ordered;
    std::vector<Ref<GameObject>> _hover;
    std::vector<Ref<GameObject>> _nextHover;
    std::vector<Ref<Component>> _handlers;
    PointerEventData _data;
    bool _pressing = false;
};

} // namespace engine
