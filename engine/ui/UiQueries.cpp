/*
 * Finds active UI objects by name through the canvas list of the current world's pointer system,
 * and gives their screen centre to the world's tap input. Without a current world or a pointer
 * system the result is simply empty.
 */
#include "engine/ui/UiQueries.h"
#include <string>
#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiPointerSystem.h"

namespace engine {

namespace {
GameObject* Search(GameObject& g, std::string_view name) {
    if (!g.activeSelf()) return nullptr;
    // An object of that name without a RectTransform does not end the search; its children are
    // still tried. A parent is found before its children.
    if (g.name == name && g.GetComponent<RectTransform>()) return &g;
    for (const auto& child : g.children())
        if (GameObject* found = Search(*child, name)) return found;
    return nullptr;
}
} // namespace

GameObject* UiQueries::FindActive(std::string_view name) {
    World* world = World::CurrentOrNull();
    if (!world) return nullptr;
    UiPointerSystem* system = UiPointerSystem::Find(*world);
    if (!system) return nullptr;
    const auto& canvases = system->CanvasesInDrawOrder();
    for (auto it = canvases.rbegin(); it != canvases.rend(); ++it)
        if (GameObject* found = Search((*it)->gameObject(), name)) return found;
    return nullptr;
}

std::optional<Vector2> UiQueries::ScreenCenterOf(std::string_view name) {
    GameObject* g = FindActive(name);
    if (!g) return std::nullopt;
    // Not null here: Search accepts only objects that have a RectTransform.
    return g->GetComponent<RectTransform>()->screenCenter();
}

void UiQueries::InstallTapResolver(World& world) {
    world.SetTapResolver([](const std::string& name) { return ScreenCenterOf(name); });
}

} // namespace engine
