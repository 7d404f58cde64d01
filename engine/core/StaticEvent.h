#pragma once
#include "engine/core/Event.h"
#include "engine/core/StaticResets.h"
#include "engine/core/Trace.h"

namespace engine {

// A process-wide hub member (`Events` holders). Knows its own name for the
// trace ("GameController.Events.DoStartLevel") and is cleared by
// StaticResets::ResetAll.
template <class... Args>
class StaticEvent : public Event<Args...> {
public:
    explicit StaticEvent(const char* traceName = "") : _traceName(traceName) {
        StaticResets::Register(this, [](void* self) { static_cast<StaticEvent*>(self)->Clear(); });
    }
    ~StaticEvent() { StaticResets::Unregister(this); }
    StaticEvent(const StaticEvent&) = delete;
    StaticEvent& operator=(const StaticEvent&) = delete;

    // Announces: traced, then the subscribers run (nothing when there are none).
    void Invoke(Args... args) {
        if (_traceName[0] != '\0') Trace::Event(_traceName);
        Event<Args...>::Invoke(args...);
    }
    void operator()(Args... args) { Invoke(args...); }
    const char* TraceName() const { return _traceName; }

private:
    const char* _traceName;
};

} // namespace engine
