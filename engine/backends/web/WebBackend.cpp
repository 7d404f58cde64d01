#include "engine/backends/web/WebBackend.h"
#include <emscripten/emscripten.h>
#include <emscripten/html5.h>
#include <emscripten/html5_webgl.h>
#include <algorithm>
#include "engine/backends/gl/GlApi.h"
#include "engine/backends/gl/GlRenderer.h"
#include "engine/backends/web/BrowserPlatform.h"
#include "engine/backends/web/PageCalls.h"
#include "engine/core/FrameSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/RealClock.h"
#include "engine/core/SystemHolder.h"
#include "engine/core/World.h"
#include "engine/platform/PlatformServices.h"

namespace engine {

namespace {

constexpr int DEFAULT_FRAME_RATE = 60;
constexpr const char* HOLDER_NAME = "[WebBackend]";
// A frame may come this much early and still count as due (animation frames jitter).
constexpr double FRAME_SLACK_SECONDS = 0.002;
constexpr int MAX_STALE_ERRORS = 16;
// Pointer moves queued between two frames at most (far more than a frame sees).
constexpr std::size_t MAX_QUEUED = 256;

// The one backend of the page, for the page's own events (pagehide).
WebBackend* _page = nullptr;

// The frames of RunFrames.
struct Frames {
    std::function<bool()> frame;
    std::function<void()> finished;
    double nextDue = 0;
    int targetFrameRate = DEFAULT_FRAME_RATE;
    bool running = false;
};

Frames& TheFrames() {
    static Frames frames;
    return frames;
}

double Seconds() { return emscripten_get_now() / 1000.0; }

void Tick(void*) {
    Frames& f = TheFrames();
    if (!f.running) return;
    const double now = Seconds();
    if (f.targetFrameRate > 0) {
        if (now + FRAME_SLACK_SECONDS < f.nextDue) return;
        const double period = 1.0 / f.targetFrameRate;
        // A frame late by more than a period starts the count again instead of catching up.
        f.nextDue = now - f.nextDue > period ? now + period : f.nextDue + period;
    }
    const bool goOn = f.frame && f.frame();
    knifeline_page_frame_cost((Seconds() - now) * 1000.0);
    if (goOn) return;
    f.running = false;
    emscripten_cancel_main_loop();
    if (f.finished) f.finished();
}

// A frame now, outside the animation frames (a hidden page gets none).
void FrameNow() {
    Frames& f = TheFrames();
    if (f.running && f.frame && !f.frame()) {
        f.running = false;
        emscripten_cancel_main_loop();
        if (f.finished) f.finished();
    }
}

WebEventTranslator::Touch ToTouch(const EmscriptenTouchPoint& p) {
    return {static_cast<std::int64_t>(p.identifier), static_cast<double>(p.targetX), static_cast<double>(p.targetY)};
}

} // namespace

// The page's events, as html5.h hands them over, into the backend.
class WebBackendCallbacks {
public:
    static EM_BOOL Mouse(int type, const EmscriptenMouseEvent* e, void* data) {
        auto* self = static_cast<WebBackend*>(data);
        const double x = static_cast<double>(e->clientX) - self->_cssLeft;
        const double y = static_cast<double>(e->clientY) - self->_cssTop;
        const double now = self->Now();
        switch (type) {
        case EMSCRIPTEN_EVENT_MOUSEDOWN: self->Queue(self->_input.MouseDown(e->button, x, y, now)); return EM_TRUE;
        case EMSCRIPTEN_EVENT_MOUSEUP: self->Queue(self->_input.MouseUp(e->button, x, y, now)); return EM_FALSE;
        default: self->Queue(self->_input.MouseMove(x, y, now)); return EM_FALSE;
        }
    }

    static EM_BOOL Touch(int type, const EmscriptenTouchEvent* e, void* data) {
        auto* self = static_cast<WebBackend*>(data);
        WebEventTranslator::Touch changed[32];
        int count = 0;
        const int n = std::min(e->numTouches, 32);
        for (int i = 0; i < n; ++i)
            if (e->touches[i].isChanged) changed[count++] = ToTouch(e->touches[i]);
        const double now = self->Now();
        switch (type) {
        case EMSCRIPTEN_EVENT_TOUCHSTART: self->Queue(self->_input.TouchStart(changed, count, now)); break;
        case EMSCRIPTEN_EVENT_TOUCHMOVE: self->Queue(self->_input.TouchMove(changed, count, now)); break;
        default: self->Queue(self->_input.TouchEnd(changed, count, now)); break;
        }
        // The page must not scroll, zoom or make mouse events of its own under a finger.
        return EM_TRUE;
    }

    static EM_BOOL Key(int, const EmscriptenKeyboardEvent* e, void* data) {
        auto* self = static_cast<WebBackend*>(data);
        const WebEventTranslator::Output out = self->_input.KeyDown(e->key, e->repeat, self->Now());
        self->Queue(out);
        // Only the back key is the game's; every other key keeps its meaning for the browser.
        return out.count > 0 ? EM_TRUE : EM_FALSE;
    }

    static EM_BOOL Visibility(int, const EmscriptenVisibilityChangeEvent* e, void* data) {
        auto* self = static_cast<WebBackend*>(data);
        const WebEventTranslator::Output out = self->_input.Visibility(!e->hidden, self->Now());
        self->Queue(out);
        if (e->hidden && out.count > 0) self->OnHidden();
        return EM_FALSE;
    }

    static EM_BOOL Lost(int, const void*, void* data) {
        static_cast<WebBackend*>(data)->OnContextLost();
        // Taken as handled, so the browser restores the context.
        return EM_TRUE;
    }

    static EM_BOOL Restored(int, const void*, void* data) {
        static_cast<WebBackend*>(data)->OnContextRestored();
        return EM_TRUE;
    }
};

// Runs the backend inside the attached world's frame; inert once the backend has let go.
class WebBackend::DrawSystem : public FrameSystem {
public:
    explicit DrawSystem(World& world) : _world(world) {}
    void OnDraw() override {
        if (owner) owner->Draw(_world);
    }

    WebBackend* owner = nullptr;

private:
    World& _world;
};

WebBackend::WebBackend() : _renderer(std::make_unique<GlRenderer>()) { _queue.reserve(MAX_QUEUED); }

WebBackend::~WebBackend() { Close(); }

Result<void> WebBackend::Open() {
    Close();
    EmscriptenWebGLContextAttributes attributes;
    emscripten_webgl_init_context_attributes(&attributes);
    attributes.majorVersion = 2;
    attributes.minorVersion = 0;
    attributes.alpha = EM_FALSE;
    attributes.depth = EM_TRUE;
    attributes.stencil = EM_FALSE;
    attributes.antialias = EM_FALSE;
    attributes.premultipliedAlpha = EM_TRUE;
    attributes.preserveDrawingBuffer = EM_FALSE;
    attributes.failIfMajorPerformanceCaveat = EM_FALSE;
    _context = emscripten_webgl_create_context(CANVAS, &attributes);
    if (_context <= 0) {
        _context = 0;
        return Result<void>::Fail(
            "Knifeline needs WebGL 2, which this browser does not offer here. A current browser, with hardware "
            "acceleration on, runs it.");
    }
    emscripten_webgl_make_context_current(_context);
    if (auto ready = _renderer->Init(true); !ready) {
        Close();
        return ready;
    }
    UpdateSize(nullptr);
    Listen();
    _page = this;
    const char* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
    const char* renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    PlatformServices::deviceInfo().SetGraphicsDeviceName(renderer ? renderer : "WebGL2");
    Log::Info("[WebBackend] " + std::to_string(_size.width) + " x " + std::to_string(_size.height) + " pixels, " +
              (version ? version : "WebGL 2"));
    return Result<void>::Ok();
}

void WebBackend::Listen() {
    using C = WebBackendCallbacks;
    emscripten_set_mousedown_callback(CANVAS, this, EM_FALSE, &C::Mouse);
    // Moves and releases come from the whole window, so a drag that leaves the canvas still ends.
    emscripten_set_mousemove_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_FALSE, &C::Mouse);
    emscripten_set_mouseup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_FALSE, &C::Mouse);
    emscripten_set_touchstart_callback(CANVAS, this, EM_FALSE, &C::Touch);
    emscripten_set_touchmove_callback(CANVAS, this, EM_FALSE, &C::Touch);
    emscripten_set_touchend_callback(CANVAS, this, EM_FALSE, &C::Touch);
    emscripten_set_touchcancel_callback(CANVAS, this, EM_FALSE, &C::Touch);
    emscripten_set_keydown_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_FALSE, &C::Key);
    emscripten_set_visibilitychange_callback(this, EM_FALSE, &C::Visibility);
    emscripten_set_webglcontextlost_callback(CANVAS, this, EM_FALSE, &C::Lost);
    emscripten_set_webglcontextrestored_callback(CANVAS, this, EM_FALSE, &C::Restored);
    knifeline_page_listen_hide();
    knifeline_audio_follow_page();
}

void WebBackend::Close() {
    Detach();
    if (_context) {
        emscripten_html5_remove_all_event_listeners();
        emscripten_webgl_make_context_current(_context);
        _renderer->Destroy();
        emscripten_webgl_destroy_context(_context);
        _context = 0;
    }
    if (_page == this) _page = nullptr;
}

void WebBackend::Attach(World& world) {
    if (!_link.Link(world, HOLDER_NAME, *this)) return;
    if (world.time().targetFrameRate <= 0) world.time().targetFrameRate = DEFAULT_FRAME_RATE;
    // The animation frames pace the game; the clock must never wait (waiting blocks the page).
    if (auto* clock = dynamic_cast<RealClock*>(&world.clock())) clock->SetPacedByDisplay(true);
    UpdateSize(&world);
}

void WebBackend::Detach() { _link.Unlink(); }

World* WebBackend::attachedWorld() const { return _link.world(); }

double WebBackend::Now() const {
    World* world = attachedWorld();
    return world ? world->clock().Now() : 0.0;
}

void WebBackend::Queue(const WebEventTranslator::Output& out) {
    for (int i = 0; i < out.count; ++i) {
        const InputEvent& e = out.events[static_cast<std::size_t>(i)];
        // With no frame to take them (the run has ended), moves are merged so the queue stays bounded;
        // presses, releases and focus changes are always kept.
        if (e.type == InputEvent::Type::Move && _queue.size() >= MAX_QUEUED) {
            if (_queue.back().type == InputEvent::Type::Move) _queue.back() = e;
            continue;
        }
        _queue.push_back(e);
    }
}

void WebBackend::UpdateSize(World* world) {
    double rect[4] = {};
    knifeline_page_canvas_rect(rect);
    _cssLeft = rect[0];
    _cssTop = rect[1];
    _cssWidth = rect[2];
    _cssHeight = rect[3];
    const CanvasResolution::Size native =
        CanvasResolution::Native(_cssWidth, _cssHeight, emscripten_get_device_pixel_ratio());
    // The resolution the graphics quality asks for is the drawing buffer's; the browser scales it to the page.
    _resolution.Update(PlatformServices::displaySettings(), native.width, native.height);
    const CanvasResolution::Size size{_resolution.width(), _resolution.height()};
    if (!(size == _size)) {
        _size = size;
        emscripten_set_canvas_element_size(CANVAS, _size.width, _size.height);
    }
    _input.SetCanvas(_cssWidth, _cssHeight, _size.width, _size.height);
    if (!world) return;
    if (world->screenWidth() != _size.width || world->screenHeight() != _size.height)
        world->SetScreenSize(_size.width, _size.height);
    if (_resolution.requests() != _requestsApplied) {
        _requestsApplied = _resolution.requests();
        if (_resolution.refreshRate() > 0) world->time().targetFrameRate = _resolution.refreshRate();
        Log::Info("[WebBackend] Drawing " + std::to_string(_size.width) + " x " + std::to_string(_size.height) +
                  " pixels for " + std::to_string(native.width) + " x " + std::to_string(native.height));
    }
}

void WebBackend::PumpEvents(World& world) {
    if (!_context) return;
    UpdateSize(&world);
    TheFrames().targetFrameRate = world.time().targetFrameRate;
    for (const InputEvent& e : _queue) world.PushEvent(e);
    _queue.clear();
    const double now = Seconds();
    if (now - _lastPersist >= PERSIST_SECONDS) {
        _lastPersist = now;
        BrowserPlatform::PersistFiles();
    }
}

void WebBackend::Draw(World& world) {
    if (!_context || _contextLost) return;
    _renderer->DrawFrame(world, _size.width, _size.height);
    if (!_firstFrameTold) {
        _firstFrameTold = true;
        knifeline_page_first_frame();
    }
}

void WebBackend::OnHidden() {
    // The world hears the focus loss now: the record is saved before the page may be ended.
    FrameNow();
    _lastPersist = Seconds();
    BrowserPlatform::PersistFiles();
}

void WebBackend::OnContextLost() {
    _contextLost = true;
    Log::Info("[WebBackend] The WebGL context was lost; drawing waits for it to come back.");
}

void WebBackend::OnContextRestored() {
    // Every buffer, texture and program of the lost context is gone: the renderer starts again.
    emscripten_webgl_make_context_current(_context);
    _renderer->Destroy();
    // The loss itself, and deleting the dead objects, leave errors that would read as the new upload's.
    for (int i = 0; i < MAX_STALE_ERRORS && glGetError() != GL_NO_ERROR; ++i) {}
    if (auto ready = _renderer->Init(true); !ready) {
        Log::Error("[WebBackend] The restored WebGL context cannot be used: " + ready.Error());
        return;
    }
    _contextLost = false;
    Log::Info("[WebBackend] The WebGL context is back; drawing again.");
}

void WebBackend::SaveScreenshot(const std::string& path) {
    Log::Info("[WebBackend] No screenshot file in the browser (the browser's own screenshot shows the page): " + path);
}

void WebBackend::RunFrames(std::function<bool()> frame, std::function<void()> finished) {
    Frames& f = TheFrames();
    f.frame = std::move(frame);
    f.finished = std::move(finished);
    f.nextDue = 0;
    f.running = true;
    // Animation frames (a rate of 0); the caller returns to the browser, which keeps calling.
    emscripten_set_main_loop_arg(&Tick, nullptr, 0, EM_FALSE);
}

void WebBackend::ShowMessage(const std::string& text) { BrowserPlatform::ShowMessage(text); }

} // namespace engine

// The page is being left (tab closed, navigated away, put away whole): the same as going hidden.
extern "C" EMSCRIPTEN_KEEPALIVE void knifeline_page_hidden() {
    engine::WebBackend* page = engine::_page;
    if (!page) return;
    EmscriptenVisibilityChangeEvent hidden{};
    hidden.hidden = EM_TRUE;
    engine::WebBackendCallbacks::Visibility(0, &hidden, page);
}
