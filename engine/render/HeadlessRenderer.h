#pragma once
#include <vector>
#include "engine/core/FrameSystem.h"
#include "engine/core/Ref.h"

namespace engine {

class Camera;
class World;

// The drawing step of a world without a GPU: in the drawing phase of each
// frame it goes through the active cameras by depth and runs the render
// hooks around each one (RenderHooks::RenderCamera), drawing nothing, so
// code that works around rendering behaves as it does on screen.
class HeadlessRenderer : public FrameSystem {
public:
    // The world's renderer, made and registered on first use (the world must
    // be the current one); it is removed and destroyed with the world.
    static HeadlessRenderer& For(World& world);
    // The world's renderer if it has been made, else nullptr.
    static HeadlessRenderer* Find(World& world);

    explicit HeadlessRenderer(World& world);
    ~HeadlessRenderer() override;
    HeadlessRenderer(const HeadlessRenderer&) = delete;
    HeadlessRenderer& operator=(const HeadlessRenderer&) = delete;

    // Cameras rendered in the last drawing step, and drawing steps so far.
    int lastCameraCount() const { return _lastCameraCount; }
    long long frameCount() const { return _frames; }

    void OnDraw() override;

private:
    World& _world;
    std::vector<Ref<Camera>> _cameras;
    int _lastCameraCount = 0;
    long long _frames = 0;
};

} // namespace engine
