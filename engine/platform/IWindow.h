#pragma once
#include <string>

namespace engine {

class World;

// Where the game is shown and where its input comes from: a desktop window
// or a browser page. The app drives it once a frame:
//   window.PumpEvents(world); world.Step(); window.Present();
// Main thread only.
class IWindow {
public:
    virtual ~IWindow() = default;
    // Feeds the platform's pending events to the world as input events.
    virtual void PumpEvents(World& world) = 0;
    // Shows the frame the world's last step drew, pacing frames where the platform leaves that to the app.
    virtual void Present() = 0;
    // Saves what the frame drawn so far shows as a PNG file; the result is logged.
    virtual void SaveScreenshot(const std::string& path) = 0;
    // Waits for every queued screenshot; returns how many failed so far.
    virtual int FinishScreenshots() = 0;
};

} // namespace engine
