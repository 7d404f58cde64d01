/*
 * Turns a haptic request into one browser vibration: Trigger names the kind, logs and traces it,
 * then hands the pulse pattern from PatternOf to the page.
 */
#include "engine/backends/web/BrowserHaptics.h"
#include "engine/backends/web/PageCalls.h"
#include "engine/core/Trace.h"

namespace engine {

BrowserHaptics::Pattern BrowserHaptics::PatternOf(Kind kind) {
    // Impacts are single pulses of rising length; notifications are short rhythms.
    switch (kind) {
    case Kind::LightImpact: return {{10}, 1};
    case Kind::MediumImpact: return {{20}, 1};
    case Kind::HeavyImpact: return {{35}, 1};
    case Kind::Success: return {{15, 60, 15}, 3};
    // Buzzes for 30 ms three times with 60 ms pauses, 210 ms in all; the count must match the
    // steps listed.
    case Kind::Failure: return {{30, 60, 30, 60, 30}, 5};
    case Kind::Warning: return {{25, 90, 25}, 3};
    }
    return {};
}

void BrowserHaptics::Trigger(Kind kind) {
    const char* name = KindName(kind);
    if (!name) return;
    if (_debugLog && _logSink) _logSink(std::string("[Haptics] ") + name);
    Trace::Write("haptic", {{"type", name}});
    const Pattern pattern = PatternOf(kind);
    knifeline_device_vibrate(pattern.steps, pattern.count);
}

} // namespace engine
