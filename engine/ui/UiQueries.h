#pragma once
#include <optional>
#include <string_view>
#include "engine/math/Vector2.h"

namespace engine {

class World;
class GameObject;

// Look-ups over the canvases of the current world, by object name.
class UiQueries {
public:
    // The first object of that name that is active in the hierarchy below an
    // active root canvas and has a RectTransform, canvases searched from the
    // top of the draw order down; nullptr when there is none.
    static GameObject* FindActive(std::string_view name);
    // The screen centre (pixels) of FindActive(name)'s rect.
    static std::optional<Vector2> ScreenCenterOf(std::string_view name);
    // Lets the world's `tap <name>` input find its point with ScreenCenterOf.
    static void InstallTapResolver(World& world);
};

} // namespace engine
