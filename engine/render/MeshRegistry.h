#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshData.h"

namespace engine {

// The meshes a MeshFilter can name, process-wide, in registration order.
// The engine registers the unit primitives "Box" (also "Cube"), "Quad"
// (facing -z, flat in z), "Sphere" and "Cylinder"; content registers its own
// at start-up. A drawing backend uploads what the registry holds and looks
// again whenever revision() changes, so meshes may be registered before or
// after a window opens. Main thread only; tests reset it to the primitives.
class MeshRegistry {
public:
    using BuildFn = void (*)(MeshBuilder&);
    // UnitCube stretches the built mesh on each axis to fill -0.5..0.5
    // exactly (a flat axis stays flat), so its object's scale is its size in
    // world units; AsBuilt keeps the coordinates the builder gave.
    enum class Fit { UnitCube, AsBuilt };

    struct Entry {
        std::string name;
        MeshData data;
        BuildFn build = nullptr;
        Fit fit = Fit::UnitCube;
    };

    MeshRegistry() = delete;

    // Builds the mesh and stores it under `name`, replacing a mesh of that
    // name in its place. Registering the same name with the same builder and
    // fit again changes nothing (so scene assembly may run more than once).
    // An empty name or a null builder is refused (false).
    static bool Register(std::string_view name, BuildFn build, Fit fit = Fit::UnitCube);
    // The mesh of that name, or nullptr; the pointer lives until the next Register or Reset.
    static const MeshData* Find(std::string_view name);
    static const std::vector<Entry>& Entries();
    // Changes with every Register that changes something, and with Reset.
    static std::uint64_t revision();
    // Back to the engine's primitives only.
    static void Reset();
};

} // namespace engine
