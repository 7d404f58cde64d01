#pragma once
#include <functional>
#include <string>
#include "engine/platform/IHaptics.h"

namespace engine {

// Haptics in the browser: each request is one vibration pattern through
// navigator.vibrate where the browser has it (phones; desktops and some
// browsers have none, and browsers refuse it before the first touch), and
// a "haptic" trace record either way. Debug logging goes to the log sink.
class BrowserHaptics final : public IHaptics {
public:
    using LogSink = std::function<void(const std::string&)>;
    // At most this many on/off steps in a pattern.
    static constexpr int MAX_STEPS = 5;
    struct Pattern {
        int steps[MAX_STEPS] = {};
        int count = 0;
    };

    void Trigger(Kind kind) override;
    void SetDebugLog(bool on) override { _debugLog = on; }
    bool DebugLog() const override { return _debugLog; }
    void SetLogSink(LogSink sink) { _logSink = std::move(sink); }

    // The vibration of a kind, in milliseconds on, off, on...; empty for a value outside Kind.
    static Pattern PatternOf(Kind kind);

private:
    LogSink _logSink;
    bool _debugLog = false;
};

} // namespace engine
