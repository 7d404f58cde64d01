#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/platform/IHaptics.h"

namespace engine {

// Desktop haptics: there is no motor, so each request is recorded in order and passed to an optional
// listener (the app writes it to the trace). Debug logging goes to the log sink when one is set.
// The record keeps the latest MAX_KEPT requests in room made at the start, so a long session
// neither grows it nor takes the heap for a tap.
class RecordingHaptics final : public IHaptics {
public:
    static constexpr std::size_t MAX_KEPT = 256;

    RecordingHaptics() { _requests.reserve(MAX_KEPT); }

    using Listener = std::function<void(Kind)>;
    using LogSink = std::function<void(const std::string&)>;

    void Trigger(Kind kind) override;
    void SetDebugLog(bool on) override { _debugLog = on; }
    bool DebugLog() const override { return _debugLog; }

    void SetListener(Listener listener) { _listener = std::move(listener); }
    void SetLogSink(LogSink sink) { _logSink = std::move(sink); }

    const std::vector<Kind>& Requests() const { return _requests; }
    void Clear() { _requests.clear(); }

private:
    std::vector<Kind> _requests;
    Listener _listener;
    LogSink _logSink;
    bool _debugLog = false;
};

} // namespace engine
