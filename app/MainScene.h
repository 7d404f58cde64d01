#pragma once
#include <memory>
#include <vector>
#include "app/AppOptions.h"
#include "app/LevelData.h"

namespace engine {
class World;
class Scene;
}

// Assembles the game's main scene by code: the managers, the controller
// with its knife, guide and icon row, the levels, the screens and the flow's
// commands, and opens it.
class MainScene {
public:
    static constexpr const char* NAME = "Main";
    static void Register(engine::World& world, const AppOptions& options, std::vector<LevelData> levels);
    static void Start(engine::World& world, const AppOptions& options);
    static void Build(engine::Scene& scene, const AppOptions& options, const std::vector<LevelData>& levels);
};
