#pragma once
#include <cstddef>
#include <deque>
#include <string>

namespace engine {

// Toasts waiting or on screen, one at a time in the order they were posted,
// each for its duration in real seconds. A drawing backend or a canvas overlay
// shows Visible(now). Main thread only.
class ToastQueue {
public:
    static constexpr double SHORT_SECONDS = 2.0;
    static constexpr double LONG_SECONDS = 3.5;
    // Beyond this many waiting or shown toasts a new one is refused.
    static constexpr std::size_t MAX_TOASTS = 32;

    struct Toast {
        std::string message;
        double showAt = 0;
        double hideAt = 0;
    };

    // Shown when the toasts before it are gone, or at `now`; false when the queue is full.
    bool Post(std::string message, double seconds, double now);
    // The toast on screen at `now`, null when none; valid until the next Post or DropExpired.
    const Toast* Visible(double now) const;
    // Forgets the toasts whose time is over.
    void DropExpired(double now);
    const std::deque<Toast>& Toasts() const { return _toasts; }
    void Clear() { _toasts.clear(); }

private:
    std::deque<Toast> _toasts;
};

} // namespace engine
