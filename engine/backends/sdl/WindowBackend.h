#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>
#include "engine/backends/gl/DrawStats.h"
#include "engine/core/Ref.h"
#include "engine/core/Result.h"
#include "engine/render/FrameResolution.h"
#include "engine/platform/IWindow.h"
#include "engine/core/SystemLink.h"

struct SDL_Window;

namespace engine {

class GlRenderer;
class ImGuiLayer;
class RenderTarget;
class ScreenshotWriter;
class SdlEventTranslator;
class World;

// The game in a window: an SDL2 window with an OpenGL 3.3 core context
// (or OpenGL ES 3 where that is what the system offers), the GL renderer
// drawing the world, the window's input fed to the world, and screenshots.
// The world is drawn at the screen resolution the game asks for
// (PlatformServices::displaySettings, see FrameResolution) and scaled,
// smoothly, to the window; at the window's own size it is drawn directly.
// Runs without any display through SDL's offscreen video driver
// (SDL_VIDEODRIVER=offscreen, over EGL). One window per process; main
// thread only. Usage, once a frame:
//   backend.PumpEvents(world); world.Step(); backend.SwapAndPace();
// with Attach(world) once after Open, so the world's drawing step draws
// through the backend. Either may end first: a world that ends detaches
// itself, a backend that closes detaches from its world.
class WindowBackend final : public IWindow {
public:
    enum class Api { Auto = 0, DesktopCore = 1, Es = 2 };
    static constexpr int DEFAULT_WIDTH = 540;
    static constexpr int DEFAULT_HEIGHT = 1170;
    // Frames in a row that must come faster than this (seconds) before the
    // display is taken not to pace them, and the clock caps the rate instead.
    static constexpr double UNPACED_FRAME = 0.004;
    static constexpr int PACING_SAMPLE = 60;

    struct Options {
        int width = DEFAULT_WIDTH; // window units (pixels unless the desktop scales)
        int height = DEFAULT_HEIGHT;
        std::string title = "Knifeline";
        bool highDpi = true;
        bool resizable = true;
        bool vsync = true;
        Api api = Api::Auto;
        // Shrinks a window taller or wider than the desktop to fit it (real displays only).
        bool fitToDisplay = true;
    };

    WindowBackend();
    // Closes the window (and finishes queued screenshots).
    ~WindowBackend() override;
    WindowBackend(const WindowBackend&) = delete;
    WindowBackend& operator=(const WindowBackend&) = delete;

    // Whether a window can be opened here: a real display, or the offscreen
    // driver asked for by SDL_VIDEODRIVER. False where SDL would only fall
    // back to a driver without a screen.
    static bool DisplayAvailable();

    Result<void> Open(int width, int height, const std::string& title, bool highDpi);
    Result<void> Open(const Options& options);
    void Close();
    bool isOpen() const { return _window != nullptr; }

    // Draws the world in its drawing step and runs the immediate-mode GUI
    // frame around its GUI pass (drawing the world's DebugGui commands);
    // keeps the world's screen size at the frame's (frameWidth); lets a real
    // clock leave pacing to the display when vsync holds at a display rate
    // no faster than the world's; sets a target frame rate of 60 when the
    // world has none, and the rate a resolution request prefers when it
    // names one. The world must be the current one.
    void Attach(World& world);
    void Detach();

    // Feeds the window's events to the world as input events.
    void PumpEvents(World& world) override;
    // Draws one frame of the world now, outside its frame (tests,
    // benchmarks), with the DebugGui commands it holds.
    void Render(World& world);
    // Shows the frame; vsync paces where the display offers it, else the
    // world's real clock holds the target rate.
    void SwapAndPace();
    void Present() override { SwapAndPace(); }

    // Blocks until the GPU has finished every command given so far (for measurements).
    void WaitForGpu() const;

    // The frame drawn so far (call before SwapAndPace): RGBA, bottom row
    // first, pixelWidth() x pixelHeight(), opaque. Valid until the next call.
    const std::vector<std::uint8_t>& ReadPixels();
    // Reads the frame now and writes it as PNG on a worker thread; the
    // result is logged ("[WindowBackend] Screenshot saved: PATH").
    void SaveScreenshot(const std::string& path) override;
    // Waits for every queued screenshot; returns how many failed so far.
    int FinishScreenshots() override;

    // The window's drawable, in pixels: what ReadPixels and screenshots hold.
    int pixelWidth() const { return _pixelWidth; }
    int pixelHeight() const { return _pixelHeight; }
    // The frame the world is drawn into (its screen size): the drawable,
    // or the resolution asked for through DisplaySettings, scaled to it.
    int frameWidth() const { return _frameWidth; }
    int frameHeight() const { return _frameHeight; }
    bool gles() const { return _gles; }
    bool pacedByDisplay() const { return _pacedByDisplay; }
    const std::string& glVersion() const { return _glVersion; }
    const std::string& videoDriver() const { return _videoDriver; }
    const DrawStats& stats() const;
    ImGuiLayer& gui() { return *_gui; }
    SDL_Window* window() const { return _window; }

private:
    class DrawSystem;
    Result<void> CreateContext(const Options& options);
    // Takes the drawable's size and the resolution asked for; gives the
    // world the frame's size and, with a new request, its frame rate.
    void UpdateSize(World* world);
    // Draws the world into the frame and the frame onto the window.
    void DrawWorld(World& world);
    void ApplyPacing();
    // The attached world while it lives, else null.
    World* attachedWorld() const;
    void EndGuiFrame(World& world);

    SDL_Window* _window = nullptr;
    void* _context = nullptr;
    bool _gles = false;
    bool _pacedByDisplay = false;
    int _pixelWidth = 0, _pixelHeight = 0;
    int _frameWidth = 0, _frameHeight = 0;
    int _maxFrameSize = 1;
    FrameResolution _resolution;
    std::uint32_t _requestsApplied = 0;
    // Set once the driver refused a frame of its own: the world is drawn at the window's size.
    bool _scalingFailed = false;
    std::string _glVersion, _videoDriver;
    std::unique_ptr<GlRenderer> _renderer;
    std::unique_ptr<ImGuiLayer> _gui;
    std::unique_ptr<SdlEventTranslator> _input;
    std::unique_ptr<ScreenshotWriter> _screenshots;
    std::unique_ptr<RenderTarget> _target;
    // The drawing system lives in the attached world's asset store, so it ends with the world.
    SystemLink<WindowBackend, DrawSystem> _link;
    std::vector<std::uint8_t> _pixels;
    double _lastSwap = -1, _swapSum = 0;
    int _swapCount = 0;
};

} // namespace engine
