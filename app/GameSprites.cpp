/*
 * Pairs each sprite name with the function that builds its shape in one table, which feeds both
 * the published name list and the registration, so the two agree.
 */
#include "app/GameSprites.h"
#include <array>
#include "engine/render/SpriteRegistry.h"

using engine::SpriteRegistry;

namespace {

constexpr float HANDLE_SHADE = 0.55f;

SpriteRegistry::Part Box(float u0, float v0, float u1, float v1, float shade = 1) {
    return {{{u0, v0}, {u1, v0}, {u1, v1}, {u0, v1}}, shade};
}

// The parts share edges at v 0.34, 0.41 and 0.80, so the outline has no gaps from handle to point.
SpriteRegistry::Shape KnifeIcon() {
    return SpriteRegistry::Shape::Silhouette({
        Box(0.36f, 0.0f, 0.64f, 0.34f, HANDLE_SHADE),
        Box(0.12f, 0.34f, 0.88f, 0.41f, HANDLE_SHADE),
        Box(0.24f, 0.41f, 0.76f, 0.80f),
        {{{0.24f, 0.80f}, {0.76f, 0.80f}, {0.5f, 1.0f}}, 1},
    });
}

struct Entry {
    std::string_view name;
    SpriteRegistry::Shape (*make)();
};

// Raise the count with each new entry; a slot left unfilled would hold a null builder for Register
// to call.
constexpr std::array<Entry, 2> ENTRIES{{
    {"KnifeTrail", SpriteRegistry::Shape::Streak},
    {"KnifeIcon", KnifeIcon},
}};

constexpr std::array<std::string_view, ENTRIES.size()> NAMES = [] {
    std::array<std::string_view, ENTRIES.size()> n{};
    for (std::size_t i = 0; i < ENTRIES.size(); ++i) n[i] = ENTRIES[i].name;
    return n;
}();

} // namespace

std::span<const std::string_view> GameSprites::Names() { return NAMES; }

void GameSprites::Register() {
    for (const Entry& e : ENTRIES) SpriteRegistry::Register(e.name, e.make());
}
