#include "engine/platform/RecordingHaptics.h"

namespace engine {

void RecordingHaptics::Trigger(Kind kind) {
    const char* name = KindName(kind);
    if (!name) return;
    // Recorded before anyone is told, so a throwing listener cannot lose the request.
    if (_requests.size() == MAX_KEPT) _requests.erase(_requests.begin());
    _requests.push_back(kind);
    if (_debugLog && _logSink) _logSink(std::string("[Haptics] ") + name);
    if (_listener) _listener(kind);
}

} // namespace engine
