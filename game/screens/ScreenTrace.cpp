/*
 * Both calls go through one helper, which returns before building a record when tracing is off, so
 * an untraced run pays only for the check.
 */
#include "game/screens/ScreenTrace.h"
#include <string>
#include "engine/core/Trace.h"

namespace {
void Write(std::string_view screen, const char* action) {
    if (!engine::Trace::IsEnabled()) return;
    engine::Trace::Write("screen", {{"name", std::string(screen)}, {"action", action}});
}
} // namespace

void ScreenTrace::Shown(std::string_view screen) { Write(screen, "show"); }

void ScreenTrace::Hidden(std::string_view screen) { Write(screen, "hide"); }
