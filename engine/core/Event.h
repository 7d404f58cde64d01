#pragma once
#include <algorithm>
#include <memory>
#include <string>
#include <vector>
#include "engine/core/Callback.h"
#include "engine/core/Guarded.h"

namespace engine {

// Typed multicast callback. Handlers run in subscription order; a handler
// may add or remove handlers while the list is being invoked (added ones run
// from the next invocation, removed ones that were not reached yet do not
// run); a throwing handler is logged and the others still run. A handler
// bound to an engine object is skipped while the object waits for
// destruction and dropped once it is gone.
template <class... Args>
class Event {
public:
    using Handler = Callback<Args...>;

    Event() = default;
    Event(const Event& o) : _handlers(o._handlers) {}
    // A handler may destroy the object that owns this event while it runs;
    // the running invocations see that and stop at once.
    ~Event() {
        for (InvokeFrame* f = _frame; f; f = f->outer) f->destroyed = true;
    }
    Event& operator=(const Event& o) {
        if (this != &o) {
            ClearSlots();
            _handlers = o._handlers;
        }
        return *this;
    }

    void Add(Handler h) {
        if (!h || h.IsExpired()) return;
        // Handlers of objects that are gone leave here too, so a hub that is
        // seldom raised does not grow with every subscriber that came and went.
        if (_invoking == 0) std::erase_if(_handlers, [](const auto& p) { return p && p->IsExpired(); });
        _handlers.push_back(std::make_shared<const Handler>(std::move(h)));
    }
    // Removes the most recent subscription equal to h.
    void Remove(const Handler& h) {
        for (auto i = _handlers.size(); i-- > 0;) {
            if (_handlers[i] && *_handlers[i] == h) {
                if (_invoking > 0) {
                    _handlers[i].reset();
                    _dirty = true;
                } else {
                    _handlers.erase(_handlers.begin() + static_cast<std::ptrdiff_t>(i));
                }
                return;
            }
        }
    }
    // Replaces every subscription with h (assignment of a single callback).
    void Set(Handler h) {
        ClearSlots();
        Add(std::move(h));
    }
    void Clear() { ClearSlots(); }
    bool Contains(const Handler& h) const {
        return std::any_of(_handlers.begin(), _handlers.end(), [&](const auto& p) { return p && *p == h; });
    }
    // Subscriptions that may still run (those of objects that are gone excluded).
    std::size_t Count() const {
        return static_cast<std::size_t>(
            std::count_if(_handlers.begin(), _handlers.end(), [](const auto& p) { return p && !p->IsExpired(); }));
    }
    bool HasSubscribers() const { return Count() > 0; }

    void Invoke(Args... args) {
        const std::size_t n = _handlers.size();
        ++_invoking;
        InvokeFrame frame{false, _frame};
        _frame = &frame;
        for (std::size_t i = 0; i < n && i < _handlers.size(); ++i) {
            std::shared_ptr<const Handler> h = _handlers[i];
            if (!h) continue;
            if (h->IsExpired()) {
                _handlers[i].reset();
                _dirty = true;
                continue;
            }
            Guarded([&] { (*h)(args...); });
            if (frame.destroyed) return;
        }
        _frame = frame.outer;
        if (--_invoking == 0 && _dirty) {
            std::erase(_handlers, nullptr);
            _dirty = false;
        }
    }
    void operator()(Args... args) { Invoke(args...); }

private:
    void ClearSlots() {
        if (_invoking > 0) {
            for (auto& h : _handlers) h.reset();
            _dirty = true;
        } else {
            _handlers.clear();
        }
    }
    struct InvokeFrame {
        bool destroyed;
        InvokeFrame* outer;
    };
    std::vector<std::shared_ptr<const Handler>> _handlers;
    InvokeFrame* _frame = nullptr;
    int _invoking = 0;
    bool _dirty = false;
};

} // namespace engine
