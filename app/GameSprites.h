#pragma once
#include <span>
#include <string_view>

// The game's sprite shapes, registered by name in the engine's sprite
// registry (the names the templates' SpriteRenderers give):
// - "KnifeTrail": the streak behind a flying knife, fading towards the
//   sprite's bottom edge.
// - "KnifeIcon": a knife standing on its handle, the handle and guard a
//   shade darker than the blade, for the row of knives left.
class GameSprites {
public:
    GameSprites() = delete;

    // Every name Register adds, in a fixed order.
    static std::span<const std::string_view> Names();
    // Registers every game sprite; registering again changes nothing.
    static void Register();
};
