#pragma once

namespace engine {
class World;
class Scene;
}

// Assembles the loading scene by code: the loader, which loads the main
// scene ("Main") and hands over to it, and under it a canvas with the
// game's name and mark, the progress bar (outline, background, fill) and the
// version label, drawn over the main scene until the hand-over.
class LoaderScene {
public:
    static constexpr const char* NAME = "Loader";
    static constexpr float BAR_WIDTH = 720;
    static constexpr float BAR_HEIGHT = 28;
    static constexpr float OUTLINE = 6;
    // Above the main scene's canvases.
    static constexpr int SORTING_ORDER = 100;

    // Registers the scene's builder with the world under NAME.
    static void Register(engine::World& world);
    // Opens the loading scene at the end of this frame.
    static void Start(engine::World& world);
    static void Build(engine::Scene& scene);
};
