#pragma once
#include <exception>
#include "engine/core/Log.h"

namespace engine {

// The engine's one failure-isolation point. Runs a component step, a hub
// handler, a tween callback, a routine step or a delayed call, and logs what
// it throws at error level with its message instead of letting it escape, so
// one failure never stops the frame or the others. True when it ran to its end.
template <class F>
bool Guarded(F&& f) {
    try {
        f();
        return true;
    } catch (const std::exception& e) {
        Log::Error(e.what());
    } catch (...) {
        Log::Error("Unknown exception");
    }
    return false;
}

} // namespace engine
