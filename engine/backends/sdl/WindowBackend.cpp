/*
 * Owns the SDL window and its GL context, and carries a world's frames to the screen and SDL's
 * events to the world. Open builds the window, context, renderer and GUI in that order, and Close
 * takes them down while the context is current. With a world attached, DrawSystem draws it and
 * brackets the GUI frame, while Render does both in one call; PumpEvents and SwapAndPace are
 * separate steps for the caller. UpdateSize relates three sizes: window units, the drawable's
 * pixels and the frame's pixels, which may differ from the drawable's and are then scaled by the
 * render target. ApplyPacing decides whether the display or the world's clock holds the frame
 * rate.
 */
#include "engine/backends/sdl/WindowBackend.h"
#include <SDL.h>
#include <epoxy/gl.h>
#include <algorithm>
#include <chrono>
#include <cstring>
#include "engine/backends/gl/GlRenderer.h"
#include "engine/backends/gl/RenderTarget.h"
#include "engine/backends/gl/ScreenshotWriter.h"
#include "engine/backends/sdl/ImGuiLayer.h"
#include "engine/backends/sdl/SdlEventTranslator.h"
#include "engine/core/FrameSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/RealClock.h"
#include "engine/core/SystemHolder.h"
#include "engine/core/World.h"
#include "engine/debuggui/DebugGui.h"
#include "engine/platform/PlatformServices.h"

namespace engine {

namespace {

// Stands in both for a world that names no frame rate and for a display that does not report its
// refresh rate.
constexpr int DEFAULT_FRAME_RATE = 60;
constexpr const char* HOLDER_NAME = "[WindowBackend]";

bool IsVirtualDriver(const char* driver) {
    return driver && (std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0);
}

// SDL's video and its GL library stay loaded once started, until the
// process ends: GL drivers unloaded while it runs leave allocations behind.
bool StartVideo() {
    static bool started = false;
    // A start that failed leaves the flag false, so the next call tries again.
    if (!started) {
        started = SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
        // Holds one reference to the GL library, so closing the last window keeps it.
        if (started) SDL_GL_LoadLibrary(nullptr);
    }
    return started;
}

// Real time from a clock that never jumps, for timing swaps; the world's clock may be of another
// kind.
double SteadySeconds() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

} // namespace

// Runs the backend inside the attached world's frame: the drawing step
// draws and opens the GUI frame, the end of the frame closes it. Inert once
// the backend has let go of it.
class WindowBackend::DrawSystem : public FrameSystem {
public:
    explicit DrawSystem(World& world) : _world(world) {}
    void OnDraw() override {
        if (!owner) return;
        owner->DrawWorld(_world);
        // The GUI frame stays open until OnEndOfFrame, so ImGui calls made between the two steps
        // land in it.
        owner->_gui->BeginFrame();
    }
    void OnEndOfFrame(double) override {
        if (!owner) return;
        owner->EndGuiFrame(_world);
        owner->_screenshots->Poll();
    }

    WindowBackend* owner = nullptr;

private:
    // Held by reference, so the world must outlive this system.
    World& _world;
};

WindowBackend::WindowBackend()
    : _renderer(std::make_unique<GlRenderer>()),
      _gui(std::make_unique<ImGuiLayer>()),
      _input(std::make_unique<SdlEventTranslator>()),
      _screenshots(std::make_unique<ScreenshotWriter>()),
      _target(std::make_unique<RenderTarget>()) {}

WindowBackend::~WindowBackend() { Close(); }

bool WindowBackend::DisplayAvailable() {
    const char* requested = SDL_getenv("SDL_VIDEODRIVER");
    // A variable that is set but empty counts as not asked for.
    const bool asked = requested && *requested;
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return false;
    const char* driver = SDL_GetCurrentVideoDriver();
    // SDL falls back to its offscreen driver where no display answers; that
    // counts only when it was asked for.
    const bool available = driver && std::strcmp(driver, "dummy") != 0 && (asked || !IsVirtualDriver(driver));
    // SDL counts subsystem starts, so this gives back only the start made above; video begun by
    // StartVideo keeps running.
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return available;
}

Result<void> WindowBackend::Open(int width, int height, const std::string& title, bool highDpi) {
    Options options;
    options.width = width;
    options.height = height;
    options.title = title;
    options.highDpi = highDpi;
    return Open(options);
}

Result<void> WindowBackend::Open(const Options& options) {
    // Lets go of the previous window and of the attached world too, so a world has to be attached
    // again after reopening.
    Close();
    if (options.width <= 0 || options.height <= 0)
        return Result<void>::Fail("[WindowBackend] Cannot open a window of " + std::to_string(options.width) + " x " +
                                  std::to_string(options.height));
    // Touches and the mouse each arrive once, as themselves.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    // The click that brings the window to the front also counts as a press.
    SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
    if (!StartVideo()) return Result<void>::Fail(std::string("[WindowBackend] No video: ") + SDL_GetError());
    const char* driver = SDL_GetCurrentVideoDriver();
    _videoDriver = driver ? driver : "";
    if (auto created = CreateContext(options); !created) {
        Close();
        return created;
    }
    // Asked of the context itself, since the attempts may have ended with ES where desktop GL was
    // tried first.
    _gles = !epoxy_is_desktop_gl();
    // Invalidating a framebuffer is part of ES 3.0 and of desktop GL 4.3; older desktop contexts
    // need the extension.
    _target->SetCanInvalidate(_gles || epoxy_gl_version() >= 43 || epoxy_has_gl_extension("GL_ARB_invalidate_subdata"));
    GLint renderbufferLimit = 0, viewportLimits[2] = {0, 0};
    glGetIntegerv(GL_MAX_RENDERBUFFER_SIZE, &renderbufferLimit);
    glGetIntegerv(GL_MAX_VIEWPORT_DIMS, viewportLimits);
    // The longest side that a renderbuffer and both viewport limits allow: limits of 16384, 32768
    // and 16384 give 16384. It stays at least 1 even if the queries leave zeros.
    _maxFrameSize = std::max(1,
                             std::min({static_cast<int>(renderbufferLimit), static_cast<int>(viewportLimits[0]),
                                       static_cast<int>(viewportLimits[1])}));
    const char* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
    _glVersion = version ? version : "";
    if (auto ready = _renderer->Init(_gles); !ready) {
        Close();
        return ready;
    }
    // The result is not needed: without a GUI the layer's calls do nothing and the window works as
    // usual.
    _gui->Init(_window, _context, _gles);
    // True only when vsync was asked for and SDL accepted the interval. SwapAndPace later measures
    // whether it really blocks.
    const bool vsync = options.vsync && SDL_GL_SetSwapInterval(1) == 0;
    if (!options.vsync) SDL_GL_SetSwapInterval(0);
    // A virtual display accepts a swap interval but paces nothing.
    _pacedByDisplay = vsync && !IsVirtualDriver(driver);
    // No world is attached yet, so this only measures the window.
    UpdateSize(nullptr);
    Log::Info("[WindowBackend] " + std::to_string(_pixelWidth) + " x " + std::to_string(_pixelHeight) + " pixels, " +
              _glVersion + " (" + _videoDriver + ")");
    return Result<void>::Ok();
}

// Tries each kind of context in turn with a window of its own. Success leaves _window and _context
// set and the context current; failure leaves both null and reports the error of each attempt.
Result<void> WindowBackend::CreateContext(const Options& options) {
    int width = options.width, height = options.height;
    SDL_Rect usable;
    // The order matters: `usable` is filled only when SDL_GetDisplayUsableBounds succeeds, so its
    // fields are read after that test.
    if (options.fitToDisplay && !IsVirtualDriver(SDL_GetCurrentVideoDriver()) &&
        SDL_GetDisplayUsableBounds(0, &usable) == 0 && usable.w > 0 && usable.h > 0 &&
        (width > usable.w || height > usable.h)) {
        // The smaller ratio keeps the proportions, and 0.95 leaves a margin around the window.
        // Asking for 2000 x 1000 where 1600 x 900 is usable gives 0.8 * 0.95 = 0.76, about 1520 x
        // 760.
        const double k = std::min(static_cast<double>(usable.w) / width, static_cast<double>(usable.h) / height) * 0.95;
        width = std::max(1, static_cast<int>(width * k));
        height = std::max(1, static_cast<int>(height * k));
    }
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_SHOWN;
    if (options.resizable) flags |= SDL_WINDOW_RESIZABLE;
    if (options.highDpi) flags |= SDL_WINDOW_ALLOW_HIGHDPI;
    struct Attempt {
        int profile, major, minor;
    };
    const Attempt core{SDL_GL_CONTEXT_PROFILE_CORE, 3, 3}, es{SDL_GL_CONTEXT_PROFILE_ES, 3, 0};
    // Desktop GL comes first and ES second; asking for one api cuts the list to that single
    // attempt.
    Attempt attempts[2] = {core, es};
    int count = 2;
    if (options.api == Api::DesktopCore) count = 1;
    if (options.api == Api::Es) attempts[0] = es, count = 1;
    std::string errors;
    for (int i = 0; i < count; ++i) {
        const Attempt& a = attempts[i];
        // Attributes outlast an attempt: without the reset, the forward-compatible flag of the
        // core attempt would carry over into the ES one.
        SDL_GL_ResetAttributes();
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, a.profile);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, a.major);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, a.minor);
        if (a.profile == SDL_GL_CONTEXT_PROFILE_CORE)
            SDL_GL_SetAttribute(SDL_GL_CONTEXT_FLAGS, SDL_GL_CONTEXT_FORWARD_COMPATIBLE_FLAG);
        SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
        SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
        SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 0);
        // SDL applies the GL attributes when it creates the window, so they are set before this
        // and each attempt needs a new window.
        _window = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                                   flags);
        if (!_window) {
            errors += std::string(errors.empty() ? "" : "; ") + SDL_GetError();
            continue;
        }
        _context = SDL_GL_CreateContext(_window);
        // The context has to be current before epoxy can tell its kind and version.
        if (_context && SDL_GL_MakeCurrent(_window, _context) == 0) {
            const bool desktop = epoxy_is_desktop_gl();
            const int version = epoxy_gl_version();
            // Epoxy gives the version as ten times the major number plus the minor, so 3.3 is 33.
            // What the driver delivered is checked, not what was requested.
            if ((desktop && version >= 33) || (!desktop && version >= 30)) return Result<void>::Ok();
            errors +=
                std::string(errors.empty() ? "" : "; ") + "context version " + std::to_string(version) + " is too old";
        } else {
            errors += std::string(errors.empty() ? "" : "; ") + SDL_GetError();
        }
        // Clears this attempt away, context before window, so the next one starts with nothing
        // left over.
        if (_context) SDL_GL_DeleteContext(_context);
        _context = nullptr;
        SDL_DestroyWindow(_window);
        _window = nullptr;
    }
    return Result<void>::Fail("[WindowBackend] No OpenGL 3.3 or ES 3 context: " + errors);
}

void WindowBackend::Close() {
    // Comes first, so that the world no longer draws through this backend while its parts are
    // taken down.
    Detach();
    if (_screenshots) _screenshots->Finish();
    if (_context) {
        // Another context may be current, and GL deletions act on whichever one is.
        SDL_GL_MakeCurrent(_window, _context);
        _gui->Shutdown();
        _target->Destroy();
        _renderer->Destroy();
        SDL_GL_DeleteContext(_context);
        _context = nullptr;
    }
    if (_window) SDL_DestroyWindow(_window);
    _window = nullptr;
    // With both pixel sizes at zero, ReadPixels returns an empty picture once the window is
    // closed.
    _pixelWidth = _pixelHeight = _frameWidth = _frameHeight = 0;
}

void WindowBackend::Attach(World& world) {
    if (!_link.Link(world, HOLDER_NAME, *this)) return;
    // Fills in a rate only where the world has none; a rate it already chose is kept.
    if (world.time().targetFrameRate <= 0) world.time().targetFrameRate = DEFAULT_FRAME_RATE;
    UpdateSize(&world);
    ApplyPacing();
}

void WindowBackend::Detach() { _link.Unlink(); }

World* WindowBackend::attachedWorld() const { return _link.world(); }

void WindowBackend::ApplyPacing() {
    World* world = attachedWorld();
    if (!world) return;
    // A display that refreshes faster than the frame rate asked for cannot hold it alone.
    const int target = world->time().targetFrameRate;
    SDL_DisplayMode mode{};
    const int displayRate =
        SDL_GetWindowDisplayMode(_window, &mode) == 0 && mode.refresh_rate > 0 ? mode.refresh_rate : DEFAULT_FRAME_RATE;
    // At a target of 60, a 60 Hz display paces the frames, while a 144 Hz one leaves it to the
    // clock. A target of zero or less sets no limit, so the display alone is enough.
    const bool paced = _pacedByDisplay && (target <= 0 || target >= displayRate);
    // Other kinds of clock have no such setting and are left as they are.
    if (auto* clock = dynamic_cast<RealClock*>(&world->clock())) clock->SetPacedByDisplay(paced);
}

void WindowBackend::EndGuiFrame(World& world) {
    if (const DebugGui* debug = DebugGui::Find(world)) _gui->DrawCommands(debug->commands());
    // Runs even when the world has no DebugGui, since the open ImGui frame must be closed either
    // way.
    _gui->EndFrame();
}

// Measures the window, works out the frame's size and passes both on. Without a world it stops
// after the sizes and the pointer's scale.
void WindowBackend::UpdateSize(World* world) {
    if (!_window) return;
    int ww = 0, wh = 0, pw = 0, ph = 0;
    SDL_GetWindowSize(_window, &ww, &wh);
    SDL_GL_GetDrawableSize(_window, &pw, &ph);
    _pixelWidth = std::max(1, pw);
    _pixelHeight = std::max(1, ph);
    _resolution.Update(PlatformServices::displaySettings(), _pixelWidth, _pixelHeight, _maxFrameSize);
    // Once the render target has failed, the frame takes the drawable's size and the requested
    // resolution is passed over.
    _frameWidth = _scalingFailed ? _pixelWidth : _resolution.width();
    _frameHeight = _scalingFailed ? _pixelHeight : _resolution.height();
    // The world, its cameras, its canvas and the pointer all count in the frame's pixels.
    _input->SetWindowSize(ww, wh, _frameWidth, _frameHeight);
    if (!world) return;
    if (world->screenWidth() != _frameWidth || world->screenHeight() != _frameHeight)
        world->SetScreenSize(_frameWidth, _frameHeight);
    // Applied once for each new request, not on every frame, so a frame rate the world sets
    // afterwards is not overwritten.
    if (_resolution.requests() != _requestsApplied) {
        _requestsApplied = _resolution.requests();
        if (_resolution.refreshRate() > 0) world->time().targetFrameRate = _resolution.refreshRate();
        ApplyPacing();
        Log::Info("[WindowBackend] Drawing " + std::to_string(_frameWidth) + " x " + std::to_string(_frameHeight) +
                  " pixels into " + std::to_string(_pixelWidth) + " x " + std::to_string(_pixelHeight) + ", " +
                  std::to_string(world->time().targetFrameRate) + " frames a second at most");
    }
}

void WindowBackend::DrawWorld(World& world) {
    UpdateSize(&world);
    bool scaled = _frameWidth != _pixelWidth || _frameHeight != _pixelHeight;
    // The target is needed only when the sizes differ; otherwise the frame is drawn straight to
    // the window.
    if (scaled && !_target->Bind(_frameWidth, _frameHeight)) {
        Log::Error("[WindowBackend] Cannot draw a frame of " + std::to_string(_frameWidth) + " x " +
                   std::to_string(_frameHeight) + " pixels; drawing at the window's size");
        _scalingFailed = true;
        // Goes through the sizes again before drawing, so that the world and the pointer agree
        // with the fallback in this same frame.
        UpdateSize(&world);
        scaled = false;
    }
    _renderer->DrawFrame(world, _frameWidth, _frameHeight);
    if (scaled) _target->Present(_pixelWidth, _pixelHeight);
}

void WindowBackend::PumpEvents(World& world) {
    if (!_window) return;
    // All events of one batch share this time, read from the world's own clock.
    const double now = world.clock().Now();
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        _gui->ProcessEvent(event);
        // Done before the remaining events are translated, so that mouse positions later in the
        // batch use the new scale.
        if (event.type == SDL_WINDOWEVENT &&
            (event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED || event.window.event == SDL_WINDOWEVENT_RESIZED))
            UpdateSize(&world);
        // Refreshed ahead of each Translate, which consults it when a press arrives.
        _input->SetGuiWantsPointer(_gui->wantsPointer());
        const SdlEventTranslator::Output out = _input->Translate(event, now);
        for (int i = 0; i < out.count; ++i) world.PushEvent(out.events[static_cast<std::size_t>(i)]);
    }
}

void WindowBackend::Render(World& world) {
    if (!_window) return;
    DrawWorld(world);
    // Nothing comes between opening and closing the GUI frame here, so a frame opened by this call
    // holds just the debug commands.
    _gui->BeginFrame();
    EndGuiFrame(world);
}

void WindowBackend::SwapAndPace() {
    if (!_window) return;
    SDL_GL_SwapWindow(_window);
    // Read after the swap, so the time spent blocked waiting for the display is part of the
    // interval.
    const double now = SteadySeconds();
    // A negative _lastSwap means there is no earlier swap to measure from. Measuring ends once the
    // display is known not to pace.
    if (_lastSwap >= 0 && _pacedByDisplay) {
        _swapSum += now - _lastSwap;
        // Judged on the mean of PACING_SAMPLE intervals, so a single quick swap does not switch
        // vsync off as the pacer.
        if (++_swapCount == PACING_SAMPLE) {
            // Vsync that was granted but does not block would let frames run free.
            if (_swapSum / PACING_SAMPLE < UNPACED_FRAME) {
                _pacedByDisplay = false;
                // Tells the world's clock to take over; changing the flag alone would leave it
                // relying on the display.
                ApplyPacing();
                Log::Info("[WindowBackend] The display does not pace frames; the clock holds the frame rate.");
            }
            _swapSum = 0;
            _swapCount = 0;
        }
    }
    _lastSwap = now;
}

void WindowBackend::WaitForGpu() const {
    // Blocks until the GPU has completed all commands issued so far.
    if (_window) glFinish();
}

// Returns the drawable as RGBA bytes with the bottom row first; 640 x 480 takes 640 * 480 * 4 =
// 1228800 bytes. The reference is to a buffer that the next call overwrites.
const std::vector<std::uint8_t>& WindowBackend::ReadPixels() {
    const std::size_t bytes = static_cast<std::size_t>(_pixelWidth) * static_cast<std::size_t>(_pixelHeight) * 4;
    _pixels.resize(bytes);
    if (!_window || bytes == 0) return _pixels;
    // Reads the window's own back buffer, whose contents are undefined after a swap, so the
    // picture has to be taken between drawing and SwapAndPace.
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, _pixelWidth, _pixelHeight, GL_RGBA, GL_UNSIGNED_BYTE, _pixels.data());
    glPixelStorei(GL_PACK_ALIGNMENT, 4);
    // The picture is what the screen shows, whatever blending left in alpha.
    for (std::size_t i = 3; i < bytes; i += 4) _pixels[i] = 255;
    return _pixels;
}

void WindowBackend::SaveScreenshot(const std::string& path) {
    if (!_window) {
        Log::Error("[WindowBackend] No window to take a screenshot of: " + path);
        return;
    }
    // Fills _pixels, so the same rule applies: call this after drawing and before the swap.
    ReadPixels();
    _screenshots->Queue(path, _pixelWidth, _pixelHeight, _pixels);
}

int WindowBackend::FinishScreenshots() {
    // Finishing comes first, so that the count returned covers the screenshots still queued.
    _screenshots->Finish();
    return _screenshots->failed();
}

const DrawStats& WindowBackend::stats() const { return _renderer->stats(); }

} // namespace engine
