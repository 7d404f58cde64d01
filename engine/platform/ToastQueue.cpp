/*
 * Fixes each toast's time window when it is posted, starting no earlier than the last one ends, so
 * windows do not overlap and the front expires first.
 */
#include "engine/platform/ToastQueue.h"
#include <algorithm>
#include <cmath>

namespace engine {

bool ToastQueue::Post(std::string message, double seconds, double now) {
    DropExpired(now);
    if (_toasts.size() >= MAX_TOASTS) return false;
    // With now 10 and the last toast ending at 12, a 2-second toast runs from 12 to 14.
    const double showAt = _toasts.empty() ? now : std::max(now, _toasts.back().hideAt);
    const double duration = std::isfinite(seconds) && seconds > 0 ? seconds : 0;
    _toasts.push_back(Toast{std::move(message), showAt, showAt + duration});
    return true;
}

const ToastQueue::Toast* ToastQueue::Visible(double now) const {
    for (const Toast& toast : _toasts)
        if (toast.showAt <= now && now < toast.hideAt) return &toast;
    return nullptr;
}

void ToastQueue::DropExpired(double now) {
    while (!_toasts.empty() && _toasts.front().hideAt <= now) _toasts.pop_front();
}

} // namespace engine
