#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>
#include "engine/backends/web/CanvasResolution.h"
#include "engine/backends/web/WebEventTranslator.h"
#include "engine/core/Ref.h"
#include "engine/core/Result.h"
#include "engine/input/InputEvent.h"
#include "engine/render/FrameResolution.h"
#include "engine/platform/IWindow.h"
#include "engine/core/SystemLink.h"

namespace engine {

class GlRenderer;
class World;

// The game in a browser page: a WebGL 2 context on the page's canvas, which
// fills the page; the shared GL renderer drawing the world into it; the
// page's mouse, touch, keys and visibility fed to the world as input. The
// drawing buffer follows the canvas's size (resizes, rotation), times the
// device pixel ratio (capped), times the render scale the graphics quality
// asks for (the browser scales the picture up to the page). A lost WebGL
// context is restored and drawn again. The page going hidden, or being
// left, is a focus loss that the world hears at once, in a frame run on
// the spot, since a hidden page gets no animation frames and may be ended
// without another. One per page; main thread only. Usage:
//   backend.Open(); backend.Attach(world);
//   WebBackend::RunFrames([&] { backend.PumpEvents(world); world.Step(); return true; }, {});
class WebBackend final : public IWindow {
public:
    static constexpr const char* CANVAS = "#canvas";
    // The files of the data folder are written to the browser's storage at least this often while playing.
    static constexpr double PERSIST_SECONDS = 10.0;

    WebBackend();
    ~WebBackend() override;
    WebBackend(const WebBackend&) = delete;
    WebBackend& operator=(const WebBackend&) = delete;

    // Makes the WebGL 2 context and listens to the page; fails with a
    // message for the player where the browser has no WebGL 2.
    Result<void> Open();
    void Close();

    // Draws the world in its drawing step, keeps the world's screen size at
    // the drawing buffer's, and leaves pacing to the animation frames. The
    // world must be the current one.
    void Attach(World& world);
    void Detach();

    void PumpEvents(World& world) override;
    // The browser shows the frame when the animation frame ends.
    void Present() override {}
    // The browser's own screenshot shows the page; this only says so in the log.
    void SaveScreenshot(const std::string& path) override;
    int FinishScreenshots() override { return 0; }

    int pixelWidth() const { return _size.width; }
    int pixelHeight() const { return _size.height; }
    bool contextLost() const { return _contextLost; }

    // Calls `frame` on every animation frame of the page until it returns
    // false, then `finished`. A display faster than the target frame rate
    // gets frames left out, so the game runs at that rate. Returns at once;
    // the frames go on after the caller has returned to the browser.
    static void RunFrames(std::function<bool()> frame, std::function<void()> finished);

    // Replaces the page with a readable message (the game cannot run here).
    static void ShowMessage(const std::string& text);

private:
    class DrawSystem;
    friend class WebBackendCallbacks;

    void Listen();
    void Queue(const WebEventTranslator::Output& out);
    void UpdateSize(World* world);
    void Draw(World& world);
    void OnHidden();
    void OnContextLost();
    void OnContextRestored();
    double Now() const;
    World* attachedWorld() const;

    int _context = 0;
    bool _contextLost = false;
    bool _firstFrameTold = false;
    std::unique_ptr<GlRenderer> _renderer;
    WebEventTranslator _input;
    std::vector<InputEvent> _queue;
    double _cssLeft = 0, _cssTop = 0, _cssWidth = 0, _cssHeight = 0;
    CanvasResolution::Size _size;
    FrameResolution _resolution;
    std::uint32_t _requestsApplied = 0;
    double _lastPersist = 0;
    // The drawing system lives in the attached world's asset store, so it ends with the world.
    SystemLink<WebBackend, DrawSystem> _link;
};

} // namespace engine
