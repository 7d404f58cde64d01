#pragma once
#include <array>
#include <cstdint>
#include <string_view>
#include "engine/input/InputEvent.h"

namespace engine {

// Turns the browser page's events into the engine's input events; plain
// logic, without the browser, so it can be tested anywhere. Positions come
// in CSS pixels from the canvas's top-left corner and leave as canvas
// pixels from its bottom-left. The primary pointer is the left mouse button
// or the first finger down, one at a time: a second finger, and mouse
// events while a finger is down, are ignored. The page going hidden (or
// being left) gives FocusOut and its coming back FocusIn, each once per
// change; hiding while the pointer is held releases it first. Escape and
// the browser's back keys give Back.
class WebEventTranslator {
public:
    static constexpr int MAX_EVENTS = 2;
    static constexpr int MAIN_BUTTON = 0;
    struct Output {
        std::array<InputEvent, MAX_EVENTS> events{};
        int count = 0;
    };
    // One finger of a touch event, as the browser numbers it.
    struct Touch {
        std::int64_t id = 0;
        double x = 0, y = 0;
    };

    // The canvas on the page (CSS pixels) and its drawing buffer (pixels).
    void SetCanvas(double cssWidth, double cssHeight, int pixelWidth, int pixelHeight);

    Output MouseDown(int button, double x, double y, double now);
    Output MouseMove(double x, double y, double now);
    Output MouseUp(int button, double x, double y, double now);
    // The fingers that changed in the event.
    Output TouchStart(const Touch* changed, int count, double now);
    Output TouchMove(const Touch* changed, int count, double now);
    // A finger lifted or taken away by the browser (touchcancel).
    Output TouchEnd(const Touch* changed, int count, double now);
    // A key pressed (the KeyboardEvent's key), repeats ignored.
    Output KeyDown(std::string_view key, bool repeat, double now);
    Output Visibility(bool visible, double now);

    bool pointerHeld() const { return _source != Source::None; }
    bool visible() const { return _visible; }

private:
    enum class Source { None, Mouse, Finger };
    void Add(Output& out, InputEvent::Type type, double now) const;
    void Place(double x, double y);
    const Touch* Primary(const Touch* changed, int count) const;
    // The primary finger's move, or its lift when `lifted`; nothing when it is not among `changed`.
    Output FollowFinger(const Touch* changed, int count, bool lifted, double now);

    double _cssWidth = 1, _cssHeight = 1;
    int _pixelWidth = 1, _pixelHeight = 1;
    Source _source = Source::None;
    std::int64_t _finger = 0;
    float _lastX = 0, _lastY = 0;
    bool _visible = true;
};

} // namespace engine
