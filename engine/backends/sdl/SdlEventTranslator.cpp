/*
 * Keeps the state of one pointer, the focus and the quit request between SDL events, and answers
 * each event with at most two engine events. A press claims the pointer in _source, and only the
 * matching release or a loss of focus frees it. The last position is remembered so that a release
 * forced by lost focus can still say where it happened. SetWindowSize supplies the scale for
 * positions, so it has to be called again whenever the window or the frame changes size.
 */
#include "engine/backends/sdl/SdlEventTranslator.h"
#include <SDL.h>
#include <algorithm>

namespace engine {

void SdlEventTranslator::SetWindowSize(int windowWidth, int windowHeight, int pixelWidth, int pixelHeight) {
    // At least 1, because the mouse conversions divide by the window's size.
    _windowWidth = std::max(1, windowWidth);
    _windowHeight = std::max(1, windowHeight);
    _pixelWidth = std::max(1, pixelWidth);
    _pixelHeight = std::max(1, pixelHeight);
}

float SdlEventTranslator::MouseX(int x) const {
    // The half aims at the middle of the window unit: in a window 800 wide with 1600 pixels, x 10
    // gives 10.5 * 2 = 21.
    return (static_cast<float>(x) + 0.5f) * static_cast<float>(_pixelWidth) / static_cast<float>(_windowWidth);
}

float SdlEventTranslator::MouseY(int y) const {
    // SDL counts rows from the top; the engine from the bottom.
    return (static_cast<float>(_windowHeight - y) - 0.5f) * static_cast<float>(_pixelHeight) /
        static_cast<float>(_windowHeight);
}

void SdlEventTranslator::Add(Output& out, InputEvent::Type type, float x, float y, double now) const {
    // Two is enough: the longest answer is the Up and FocusOut of a focus lost while the pointer
    // is held.
    if (out.count >= MAX_EVENTS) return;
    InputEvent& e = out.events[static_cast<std::size_t>(out.count++)];
    e = InputEvent{};
    e.time = now;
    e.type = type;
    e.x = x;
    e.y = y;
}

void SdlEventTranslator::Focus(Output& out, bool focused, double now) {
    // Going to the background can report the loss up to three times, counting the window's own
    // event; only the first one passes.
    if (focused == _focused) return;
    if (!focused && _source != Source::None) {
        // The release may never come once the window is gone from under the pointer.
        Add(out, InputEvent::Type::Up, _lastX, _lastY, now);
        // With the source cleared, a release that does arrive later is ignored instead of giving a
        // second Up.
        _source = Source::None;
    }
    _focused = focused;
    Add(out, focused ? InputEvent::Type::FocusIn : InputEvent::Type::FocusOut, 0, 0, now);
}

SdlEventTranslator::Output SdlEventTranslator::Translate(const SDL_Event& event, double now) {
    Output out;
    switch (event.type) {
    case SDL_MOUSEBUTTONDOWN:
        if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT) break;
        // The GUI can only stop a press from starting. One already claimed still gets its release,
        // even if the GUI wants the pointer by then.
        if (_source != Source::None || _guiWantsPointer) break;
        _source = Source::Mouse;
        _lastX = MouseX(event.button.x);
        _lastY = MouseY(event.button.y);
        Add(out, InputEvent::Type::Down, _lastX, _lastY, now);
        break;
    case SDL_MOUSEBUTTONUP:
        if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT) break;
        // A press that was never claimed, such as one left to the GUI, gives no Up either.
        if (_source != Source::Mouse) break;
        _source = Source::None;
        _lastX = MouseX(event.button.x);
        _lastY = MouseY(event.button.y);
        Add(out, InputEvent::Type::Up, _lastX, _lastY, now);
        break;
    case SDL_MOUSEMOTION:
        if (event.motion.which == SDL_TOUCH_MOUSEID || _source == Source::Finger) break;
        _lastX = MouseX(event.motion.x);
        _lastY = MouseY(event.motion.y);
        Add(out, InputEvent::Type::Move, _lastX, _lastY, now);
        break;
    case SDL_FINGERDOWN:
        if (event.tfinger.touchId == SDL_MOUSE_TOUCHID || _source != Source::None || _guiWantsPointer) break;
        _source = Source::Finger;
        // Further fingers are told apart by this id, and their motion and release are dropped.
        _finger = static_cast<std::int64_t>(event.tfinger.fingerId);
        _lastX = event.tfinger.x * static_cast<float>(_pixelWidth);
        // SDL gives touches as fractions of the window from the top left, so window units play no
        // part: y 0.25 at 1000 pixels high gives 750.
        _lastY = (1.0f - event.tfinger.y) * static_cast<float>(_pixelHeight);
        Add(out, InputEvent::Type::Down, _lastX, _lastY, now);
        break;
    case SDL_FINGERMOTION:
    case SDL_FINGERUP:
        if (event.tfinger.touchId == SDL_MOUSE_TOUCHID || _source != Source::Finger ||
            static_cast<std::int64_t>(event.tfinger.fingerId) != _finger)
            break;
        _lastX = event.tfinger.x * static_cast<float>(_pixelWidth);
        _lastY = (1.0f - event.tfinger.y) * static_cast<float>(_pixelHeight);
        if (event.type == SDL_FINGERUP) _source = Source::None;
        Add(out, event.type == SDL_FINGERUP ? InputEvent::Type::Up : InputEvent::Type::Move, _lastX, _lastY, now);
        break;
    case SDL_WINDOWEVENT:
        if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) Focus(out, false, now);
        if (event.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) Focus(out, true, now);
        // SDL also sends SDL_QUIT when the last window closes; the shared flag keeps that from
        // giving a second Quit.
        if (event.window.event == SDL_WINDOWEVENT_CLOSE && !_quitSent) {
            _quitSent = true;
            Add(out, InputEvent::Type::Quit, 0, 0, now);
        }
        break;
    case SDL_APP_WILLENTERBACKGROUND:
    case SDL_APP_DIDENTERBACKGROUND: Focus(out, false, now); break;
    case SDL_APP_DIDENTERFOREGROUND: Focus(out, true, now); break;
    case SDL_QUIT:
    case SDL_APP_TERMINATING:
        if (!_quitSent) {
            _quitSent = true;
            Add(out, InputEvent::Type::Quit, 0, 0, now);
        }
        break;
    case SDL_KEYDOWN:
        // Key repeats are skipped, so holding the key down gives a single Back.
        if (event.key.repeat == 0 && (event.key.keysym.sym == SDLK_ESCAPE || event.key.keysym.sym == SDLK_AC_BACK))
            Add(out, InputEvent::Type::Back, 0, 0, now);
        break;
    default: break;
    }
    return out;
}

} // namespace engine
