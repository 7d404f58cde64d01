#pragma once
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Result.h"
#include "engine/input/InputEvent.h"

namespace engine {

// Timed input read from text, one event a line ("<seconds> down <x> <y>", "<seconds> tap <name>"...),
// with '#' comment lines and blank lines skipped. Events are kept in time order (file order for equal
// times) and handed out once each through a cursor.
class InputScript {
public:
    static constexpr std::size_t MAX_BYTES = 4 * 1024 * 1024;
    static constexpr std::size_t MAX_LINES = 100000;
    // Latest time a line may give: one day. A later event would keep the run going for nothing.
    static constexpr double MAX_SECONDS = 24 * 60 * 60;

    // Refuses the whole text at the first unreadable line, naming it: "line 3: expected two numbers after 'down'".
    static Result<InputScript> Parse(std::string_view text);
    static Result<InputScript> Load(const std::string& path);

    // Appends every event not yet returned whose time is <= now, in order. Nothing is allocated but out's
    // growth and copies of tap names too long for the string's inline buffer.
    void PopDue(double now, std::vector<InputEvent>& out);
    bool Finished() const { return _next >= _events.size(); }
    // Starts handing out from the first event again.
    void Rewind() { _next = 0; }

    const std::vector<InputEvent>& Events() const { return _events; }
    static const char* TypeName(InputEvent::Type type);

private:
    std::vector<InputEvent> _events;
    std::size_t _next = 0;
};

} // namespace engine
