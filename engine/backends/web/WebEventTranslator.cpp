/*
 * Each handler checks an event against the pointer state, updates that state and returns at most
 * two engine events, stamped with the caller's time. The mouse or one finger holds the pointer
 * from its Down to its Up, and presses from elsewhere give nothing meanwhile. Positions pass
 * through Place, which depends on the sizes last given to SetCanvas; until that is called both
 * sizes are 1 by 1.
 */
#include "engine/backends/web/WebEventTranslator.h"
#include <algorithm>

namespace engine {

void WebEventTranslator::SetCanvas(double cssWidth, double cssHeight, int pixelWidth, int pixelHeight) {
    // A canvas with no size counts as 1, because Place divides by these.
    _cssWidth = cssWidth > 0 ? cssWidth : 1;
    _cssHeight = cssHeight > 0 ? cssHeight : 1;
    _pixelWidth = std::max(1, pixelWidth);
    _pixelHeight = std::max(1, pixelHeight);
}

void WebEventTranslator::Place(double x, double y) {
    // The page counts rows from the top; the engine from the bottom.
    _lastX = static_cast<float>(x * _pixelWidth / _cssWidth);
    // With a canvas 400 CSS pixels high and a buffer of 800, y = 100 gives (400 - 100) * 800 / 400
    // = 600.
    _lastY = static_cast<float>((_cssHeight - y) * _pixelHeight / _cssHeight);
}

void WebEventTranslator::Add(Output& out, InputEvent::Type type, double now) const {
    // The longest sequence here, Up then FocusOut, just fills the array.
    if (out.count >= MAX_EVENTS) return;
    InputEvent& e = out.events[static_cast<std::size_t>(out.count++)];
    e = InputEvent{};
    e.time = now;
    e.type = type;
    // Back and the focus events keep InputEvent's default position.
    if (type == InputEvent::Type::Down || type == InputEvent::Type::Move || type == InputEvent::Type::Up) {
        e.x = _lastX;
        e.y = _lastY;
    }
}

WebEventTranslator::Output WebEventTranslator::MouseDown(int button, double x, double y, double now) {
    Output out;
    if (button != MAIN_BUTTON || _source != Source::None) return out;
    _source = Source::Mouse;
    Place(x, y);
    Add(out, InputEvent::Type::Down, now);
    return out;
}

WebEventTranslator::Output WebEventTranslator::MouseMove(double x, double y, double now) {
    Output out;
    // Moves pass with no button held too, so a hovering mouse is followed.
    if (_source == Source::Finger) return out;
    Place(x, y);
    Add(out, InputEvent::Type::Move, now);
    return out;
}

WebEventTranslator::Output WebEventTranslator::MouseUp(int button, double x, double y, double now) {
    Output out;
    // A release whose press was ignored, or that arrives after hiding has already released the
    // pointer, gives nothing.
    if (button != MAIN_BUTTON || _source != Source::Mouse) return out;
    _source = Source::None;
    Place(x, y);
    Add(out, InputEvent::Type::Up, now);
    return out;
}

const WebEventTranslator::Touch* WebEventTranslator::Primary(const Touch* changed, int count) const {
    for (int i = 0; i < count; ++i)
        if (changed[i].id == _finger) return &changed[i];
    return nullptr;
}

WebEventTranslator::Output WebEventTranslator::TouchStart(const Touch* changed, int count, double now) {
    Output out;
    if (_source != Source::None || count <= 0) return out;
    _source = Source::Finger;
    // When several fingers land in one event, the first in the list becomes the primary one.
    _finger = changed[0].id;
    Place(changed[0].x, changed[0].y);
    Add(out, InputEvent::Type::Down, now);
    return out;
}

WebEventTranslator::Output WebEventTranslator::FollowFinger(const Touch* changed, int count, bool lifted, double now) {
    Output out;
    const Touch* t = _source == Source::Finger ? Primary(changed, count) : nullptr;
    if (!t) return out;
    // Fingers still down do not take over the freed pointer, since only TouchStart claims it.
    if (lifted) _source = Source::None;
    Place(t->x, t->y);
    Add(out, lifted ? InputEvent::Type::Up : InputEvent::Type::Move, now);
    return out;
}

WebEventTranslator::Output WebEventTranslator::TouchMove(const Touch* changed, int count, double now) {
    return FollowFinger(changed, count, false, now);
}

WebEventTranslator::Output WebEventTranslator::TouchEnd(const Touch* changed, int count, double now) {
    return FollowFinger(changed, count, true, now);
}

WebEventTranslator::Output WebEventTranslator::KeyDown(std::string_view key, bool repeat, double now) {
    Output out;
    // "GoBack" and "BrowserBack" are the back keys of phones and keyboards that send them to the page.
    if (!repeat && (key == "Escape" || key == "GoBack" || key == "BrowserBack")) Add(out, InputEvent::Type::Back, now);
    return out;
}

WebEventTranslator::Output WebEventTranslator::Visibility(bool visible, double now) {
    Output out;
    if (visible == _visible) return out;
    if (!visible && _source != Source::None) {
        // A hidden page hears no release: the pointer goes up where it was.
        Add(out, InputEvent::Type::Up, now);
        _source = Source::None;
    }
    _visible = visible;
    Add(out, visible ? InputEvent::Type::FocusIn : InputEvent::Type::FocusOut, now);
    return out;
}

} // namespace engine
