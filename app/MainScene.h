#pragma once
#include <memory>
#include "app/AppOptions.h"

namespace engine {
class World;
class PreferenceStore;
}

// Assembles the game's scenes by code and opens the first one.
class MainScene {
public:
    static constexpr const char* NAME = "Main";
    static void Register(engine::World& world, const AppOptions& options, std::shared_ptr<engine::PreferenceStore> prefs);
    static void Start(engine::World& world, const AppOptions& options);
};
