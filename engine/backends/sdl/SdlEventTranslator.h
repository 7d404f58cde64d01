#pragma once
#include <array>
#include <cstdint>
#include "engine/input/InputEvent.h"

union SDL_Event;

namespace engine {

// Turns SDL events into the engine's input events. The primary pointer is
// the left mouse button or the first finger down, one at a time (mouse
// events SDL makes from touches and touches it makes from the mouse are
// dropped, so nothing arrives twice). Positions become pixels from the
// bottom-left of the drawable. Window focus and the app going to the
// background or foreground give FocusOut and FocusIn (each once per
// change); losing focus while the pointer is held releases it first.
// Closing the window gives Quit (once), Escape and the system back key Back.
class SdlEventTranslator {
public:
    static constexpr int MAX_EVENTS = 2;
    struct Output {
        std::array<InputEvent, MAX_EVENTS> events{};
        int count = 0;
    };

    // The window in SDL's window units and its drawable in pixels.
    void SetWindowSize(int windowWidth, int windowHeight, int pixelWidth, int pixelHeight);
    Output Translate(const SDL_Event& event, double now);

    bool pointerHeld() const { return _source != Source::None; }
    bool focused() const { return _focused; }
    // When set, presses are left to the immediate-mode GUI (releases and moves still pass).
    void SetGuiWantsPointer(bool wants) { _guiWantsPointer = wants; }

private:
    enum class Source { None, Mouse, Finger };
    void Add(Output& out, InputEvent::Type type, float x, float y, double now) const;
    void Focus(Output& out, bool focused, double now);
    float MouseX(int x) const;
    float MouseY(int y) const;

    int _windowWidth = 1, _windowHeight = 1, _pixelWidth = 1, _pixelHeight = 1;
    Source _source = Source::None;
    std::int64_t _finger = 0;
    float _lastX = 0, _lastY = 0;
    bool _focused = true;
    bool _quitSent = false;
    bool _guiWantsPointer = false;
};

} // namespace engine
