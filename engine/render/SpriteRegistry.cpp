/*
 * Keeps the named shapes in one process-wide list, which is built on first use with the engine's
 * own two already in it. Register, Find and Reset reach it through Shared(), and building it also
 * gives StaticResets a callback that runs Reset. Lookups compare names one by one in registration
 * order.
 */
#include "engine/render/SpriteRegistry.h"
#include <algorithm>
#include <utility>
#include "engine/core/StaticResets.h"

namespace engine {

namespace {

struct Named {
    std::string name;
    SpriteRegistry::Shape shape;
};

bool Drawable(const SpriteRegistry::Shape& shape) {
    // Other kinds need no polygons. A silhouette needs at least one, each with three points, the
    // fewest that can enclose an area.
    if (shape.kind != SpriteRegistry::Shape::Kind::Silhouette) return true;
    return !shape.parts.empty() &&
        std::all_of(shape.parts.begin(), shape.parts.end(), [](const auto& p) { return p.points.size() >= 3; });
}

struct State {
    std::vector<Named> entries;

    State() {
        AddOwn();
        StaticResets::Register(this, [](void*) { SpriteRegistry::Reset(); });
    }
    void Add(std::string_view name, SpriteRegistry::Shape shape) {
        auto it = std::find_if(entries.begin(), entries.end(), [&](const Named& e) { return e.name == name; });
        if (it != entries.end())
            it->shape = std::move(shape);
        else
            entries.push_back({std::string(name), std::move(shape)});
    }
    void AddOwn() {
        Add("Circle", SpriteRegistry::Shape::Disc());
        Add("Trail", SpriteRegistry::Shape::Streak());
    }
};

State& Shared() {
    // Built on the first call, so code running during static initialisation can register shapes
    // too.
    static State state;
    return state;
}

} // namespace

bool SpriteRegistry::Register(std::string_view name, Shape shape) {
    if (name.empty() || !Drawable(shape)) return false;
    Shared().Add(name, std::move(shape));
    return true;
}

const SpriteRegistry::Shape* SpriteRegistry::Find(std::string_view name) {
    for (const Named& e : Shared().entries)
        if (e.name == name) return &e.shape;
    return nullptr;
}

void SpriteRegistry::Reset() {
    State& s = Shared();
    s.entries.clear();
    s.AddOwn();
}

} // namespace engine
