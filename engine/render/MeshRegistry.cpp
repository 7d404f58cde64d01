/*
 * Keeps named meshes in one process-wide list, each made by running its build function on a fresh
 * MeshBuilder and, if asked, stretching the result to the unit cube. The list is created on first
 * use with the primitives already in it. Lookups are linear by name, and every stored change
 * raises the revision.
 */
#include "engine/render/MeshRegistry.h"
#include <algorithm>
#include "engine/core/StaticResets.h"

namespace engine {

namespace {

void Box(MeshBuilder& b) {
    b.SetColor(Color::White(), true);
    b.Box(Vector3::Zero(), Vector3::One());
}

void Quad(MeshBuilder& b) {
    b.SetColor(Color::White(), true);
    b.Quad({-0.5f, -0.5f, 0}, {0.5f, -0.5f, 0}, {0.5f, 0.5f, 0}, {-0.5f, 0.5f, 0}, Vector3::Back());
}

void Sphere(MeshBuilder& b) {
    b.SetColor(Color::White(), true);
    b.Ellipsoid(Vector3::Zero(), {0.5f, 0.5f, 0.5f}, 8, 16);
}

void Cylinder(MeshBuilder& b) {
    b.SetColor(Color::White(), true);
    b.Frustum({0, -0.5f, 0}, 0.5f, 0.5f, 1, 16);
}

// Measures the whole mesh before moving any vertex. On an axis spanning 2 to 6, a 3 becomes 1 / 4
// - 0.5 = -0.25. A flat axis is left alone, which avoids dividing by zero.
void FitUnitCube(MeshData& m) {
    if (m.vertices.empty()) return;
    float lo[3] = {m.vertices[0].x, m.vertices[0].y, m.vertices[0].z}, hi[3] = {lo[0], lo[1], lo[2]};
    for (const auto& v : m.vertices) {
        const float p[3] = {v.x, v.y, v.z};
        for (int a = 0; a < 3; ++a) {
            lo[a] = std::min(lo[a], p[a]);
            hi[a] = std::max(hi[a], p[a]);
        }
    }
    for (auto& v : m.vertices) {
        float* p[3] = {&v.x, &v.y, &v.z};
        for (int a = 0; a < 3; ++a)
            if (hi[a] - lo[a] > 1e-6f) *p[a] = (*p[a] - lo[a]) / (hi[a] - lo[a]) - 0.5f;
    }
}

struct State {
    std::vector<MeshRegistry::Entry> entries;
    std::uint64_t revision = 0;

    State() {
        // Calls Add directly, because going through MeshRegistry::Register would enter Shared()
        // again while its static is still being constructed.
        AddPrimitives();
        StaticResets::Register(this, [](void*) { MeshRegistry::Reset(); });
    }
    bool Add(std::string_view name, MeshRegistry::BuildFn build, MeshRegistry::Fit fit) {
        auto it = std::find_if(entries.begin(), entries.end(), [&](const auto& e) { return e.name == name; });
        if (it != entries.end() && it->build == build && it->fit == fit) return false;
        // Built apart from the list, so a builder that throws leaves the stored mesh and the
        // revision as they were.
        MeshRegistry::Entry entry{std::string(name), {}, build, fit};
        MeshBuilder builder(entry.data);
        build(builder);
        if (fit == MeshRegistry::Fit::UnitCube) FitUnitCube(entry.data);
        if (it != entries.end())
            *it = std::move(entry);
        else
            entries.push_back(std::move(entry));
        ++revision;
        return true;
    }
    void AddPrimitives() {
        struct Primitive {
            const char* name;
            MeshRegistry::BuildFn build;
        };
        for (const Primitive& p : {Primitive{"Box", Box}, Primitive{"Quad", Quad}, Primitive{"Sphere", Sphere},
                                   Primitive{"Cylinder", Cylinder}, Primitive{"Cube", Box}})
            Add(p.name, p.build, MeshRegistry::Fit::UnitCube);
    }
};

State& Shared() {
    static State state;
    return state;
}

} // namespace

bool MeshRegistry::Register(std::string_view name, BuildFn build, Fit fit) {
    if (name.empty() || !build) return false;
    // Add's result only says whether anything changed; registering the same mesh again still
    // counts as success.
    Shared().Add(name, build, fit);
    return true;
}

const MeshData* MeshRegistry::Find(std::string_view name) {
    for (const Entry& e : Shared().entries)
        if (e.name == name) return &e.data;
    return nullptr;
}

const std::vector<MeshRegistry::Entry>& MeshRegistry::Entries() { return Shared().entries; }

std::uint64_t MeshRegistry::revision() { return Shared().revision; }

void MeshRegistry::Reset() {
    State& s = Shared();
    // Must come first: Add skips a primitive that is still listed. The revision keeps rising, here
    // by 5 for the primitives and 1 more, so it never returns to an earlier value.
    s.entries.clear();
    s.AddPrimitives();
    ++s.revision;
}

} // namespace engine
