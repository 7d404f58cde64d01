// Fuzz entry point for input scripts: any text is either refused naming the
// line, or gives events in time order with finite values, each handed out once.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/input/InputScript.h"
#include "fuzz/FuzzSupport.h"

using engine::InputEvent;
using engine::InputScript;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    engine::Result<InputScript> parsed = InputScript::Parse(text);
    if (!parsed) {
        // Quoted words are cut at a byte count, so only control characters are ruled out here.
        fuzz::CheckMessage(parsed.Error(), false);
        const std::string& e = parsed.Error();
        fuzz::Check(e.rfind("line ", 0) == 0 || e.rfind("input script too ", 0) == 0, "refusal names its line: " + e);
        return 0;
    }

    InputScript& script = parsed.Value();
    const std::vector<InputEvent>& events = script.Events();
    for (std::size_t i = 0; i < events.size(); ++i) {
        const InputEvent& e = events[i];
        fuzz::Check(std::isfinite(e.time) && e.time >= 0 && e.time <= InputScript::MAX_SECONDS,
                    "event time finite, not negative and within a day");
        fuzz::Check(i == 0 || events[i - 1].time <= e.time, "events in time order");
        fuzz::Check(std::isfinite(e.x) && std::isfinite(e.y), "positions finite");
        fuzz::Check(e.type != InputEvent::Type::Tap || !e.target.empty(), "a tap names its object");
        fuzz::Check(e.type == InputEvent::Type::Tap || e.target.empty(), "only a tap names an object");
    }

    // Popping at each event's time hands out every event once, in order.
    std::vector<InputEvent> popped;
    for (const InputEvent& e : events) script.PopDue(e.time, popped);
    script.PopDue(INFINITY, popped);
    fuzz::Check(popped.size() == events.size(), "every event handed out once");
    fuzz::Check(script.Finished(), "finished after the last event");
    for (std::size_t i = 0; i < popped.size(); ++i)
        fuzz::Check(popped[i].time == events[i].time && popped[i].type == events[i].type, "handed out in order");
    return 0;
}
