/*
 * Turns script text into a time-ordered list of input events and hands them out through a cursor.
 * Load reads the file and passes its text to Parse, which cuts it into lines and lets ParseLine
 * peel words off each one that isn't blank or a comment. Errors travel up as strings: ParseLine
 * gives the reason, Parse puts the line number in front and Load the path. One bad line fails the
 * whole script, so a partly read list never gets out. PopDue depends on the sort that ends Parse.
 */
#include "engine/input/InputScript.h"

#include <algorithm>
#include "engine/core/DecimalText.h"
#include <cmath>
#include <limits>

#include "engine/platform/TextFile.h"

namespace engine {

namespace {

// '\n' is left out because Parse has already split on it; '\r' is in, so lines ending in "\r\n"
// are trimmed clean.
bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\v' || c == '\f'; }

std::string_view Trim(std::string_view s) {
    while (!s.empty() && IsSpace(s.front())) s.remove_prefix(1);
    while (!s.empty() && IsSpace(s.back())) s.remove_suffix(1);
    return s;
}

// Splits off the first word of s; s keeps the rest, trimmed.
std::string_view NextWord(std::string_view& s) {
    std::size_t end = 0;
    while (end < s.size() && !IsSpace(s[end])) ++end;
    std::string_view word = s.substr(0, end);
    // Trimming the rest means the next call finds its word at index 0, and an empty rest means
    // nothing is left on the line. The first call needs s trimmed too, as a leading space would
    // yield an empty word.
    s = Trim(s.substr(end));
    return word;
}

bool ReadNumber(std::string_view word, double& value) {
    if (word.empty()) return false;
    // The decimal reader refuses a leading '+', which a hand-written script may well have.
    if (word.front() == '+') word.remove_prefix(1);
    return DecimalText::Read(word, value);
}

constexpr std::size_t QUOTED_BYTES = 40;

// UTF-8 bytes after the first in a character have the bit form 10xxxxxx.
bool IsContinuationByte(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

// Words shown in messages are cut short and kept printable: the text may be anything. The cut falls before
// the character that would cross the limit, so a UTF-8 character is never split; at most three bytes are
// given back, so bytes that are not UTF-8 still show up to the limit.
std::string Quote(std::string_view word) {
    std::size_t cut = std::min(word.size(), QUOTED_BYTES);
    // If a two-byte character fills bytes 39 and 40, word[40] is a continuation byte, so the cut
    // moves from 40 back to 39 and drops the character whole.
    if (cut < word.size())
        for (std::size_t back = 0; back < 3 && cut > 0 && IsContinuationByte(word[cut]); ++back) --cut;
    std::string out = "'";
    // Bytes of 0x80 and up pass through, which keeps UTF-8 text readable.
    for (char c : word.substr(0, cut)) out += (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) ? '?' : c;
    if (cut < word.size()) out += "...";
    return out + "'";
}

struct Verb {
    std::string_view name;
    InputEvent::Type type;
};

// Read both ways: ParseLine goes from name to type, TypeName from type to name. A type without a
// row can't be scripted and is reported as "unknown".
constexpr Verb VERBS[] = {
    {"down", InputEvent::Type::Down},
    {"move", InputEvent::Type::Move},
    {"up", InputEvent::Type::Up},
    {"focus-out", InputEvent::Type::FocusOut},
    {"focus-in", InputEvent::Type::FocusIn},
    {"back", InputEvent::Type::Back},
    {"quit", InputEvent::Type::Quit},
    {"kill", InputEvent::Type::Kill},
    {"tap", InputEvent::Type::Tap},
};

// Reads one non-blank, non-comment line; an empty string on success, else the reason.
std::string ParseLine(std::string_view line, InputEvent& event) {
    std::string_view secondsWord = NextWord(line);
    double seconds = 0;
    if (!ReadNumber(secondsWord, seconds)) return "expected seconds, got " + Quote(secondsWord);
    // This must come before the range checks: NaN compares false with everything and would slip
    // through both.
    if (!std::isfinite(seconds)) return "seconds must be finite, got " + Quote(secondsWord);
    if (seconds < 0) return "seconds must not be negative, got " + Quote(secondsWord);
    if (seconds > InputScript::MAX_SECONDS) return "seconds must be at most one day (86400), got " + Quote(secondsWord);
    event.time = seconds;

    std::string_view name = NextWord(line);
    if (name.empty()) return "expected an event after the seconds";
    const Verb* verb = std::find_if(std::begin(VERBS), std::end(VERBS), [&](const Verb& v) { return v.name == name; });
    if (verb == std::end(VERBS)) return "unknown event " + Quote(name);
    event.type = verb->type;

    const std::string verbName(verb->name);
    switch (verb->type) {
    case InputEvent::Type::Down:
    case InputEvent::Type::Move: {
        double x = 0, y = 0;
        // Both words are taken before either is checked; a missing one comes back empty, which
        // ReadNumber refuses.
        std::string_view xWord = NextWord(line);
        std::string_view yWord = NextWord(line);
        if (!ReadNumber(xWord, x) || !ReadNumber(yWord, y)) return "expected two numbers after '" + verbName + "'";
        // Converting a double beyond float's range is undefined, so the limit is tested before the
        // casts below.
        constexpr double LIMIT = std::numeric_limits<float>::max();
        if (!std::isfinite(x) || !std::isfinite(y) || std::fabs(x) > LIMIT || std::fabs(y) > LIMIT)
            return "position after '" + verbName + "' must be finite";
        if (!line.empty()) return "unexpected " + Quote(line) + " after the position";
        event.x = static_cast<float>(x);
        event.y = static_cast<float>(y);
        return {};
    }
    case InputEvent::Type::Tap:
        if (line.empty()) return "expected an object name after 'tap'";
        // The whole rest of the line is the name, so inner spaces survive: "2 tap Start Button"
        // targets "Start Button".
        event.target.assign(line);
        return {};
    default:
        if (!line.empty()) return "unexpected " + Quote(line) + " after '" + verbName + "'";
        return {};
    }
}

} // namespace

Result<InputScript> InputScript::Parse(std::string_view text) {
    if (text.size() > MAX_BYTES)
        return Result<InputScript>::Fail("input script too large: " + std::to_string(text.size()) + " bytes, limit " +
                                         std::to_string(MAX_BYTES));
    // A UTF-8 byte order mark would otherwise stick to the first word and make it unreadable.
    if (text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);

    InputScript script;
    std::size_t lineNumber = 0;
    while (!text.empty()) {
        std::size_t end = text.find('\n');
        std::string_view raw = text.substr(0, end);
        // The last line may lack a newline. Without the npos test, end + 1 would wrap to 0 and the
        // loop would never finish.
        text = end == std::string_view::npos ? std::string_view{} : text.substr(end + 1);
        // Blank and comment lines count too, so the number in an error matches the one an editor
        // shows.
        if (++lineNumber > MAX_LINES)
            return Result<InputScript>::Fail("input script too long: more than " + std::to_string(MAX_LINES) +
                                             " lines");

        std::string_view line = Trim(raw);
        if (line.empty() || line.front() == '#') continue;
        InputEvent event;
        std::string error = ParseLine(line, event);
        if (!error.empty()) return Result<InputScript>::Fail("line " + std::to_string(lineNumber) + ": " + error);
        script._events.push_back(std::move(event));
    }
    // Stability matters for equal times: a down and a move both at 1.0 must stay in file order.
    std::stable_sort(script._events.begin(), script._events.end(),
                     [](const InputEvent& a, const InputEvent& b) { return a.time < b.time; });
    return Result<InputScript>::Ok(std::move(script));
}

Result<InputScript> InputScript::Load(const std::string& path) {
    Result<std::string> text = TextFile::Read(path, MAX_BYTES);
    if (!text) return Result<InputScript>::Fail(text.Error());
    Result<InputScript> script = Parse(text.Value());
    if (!script) return Result<InputScript>::Fail(path + ": " + script.Error());
    return script;
}

// Stopping at the first later event is enough because the list is sorted. Events are appended, so
// clearing out is up to the caller.
void InputScript::PopDue(double now, std::vector<InputEvent>& out) {
    while (_next < _events.size() && _events[_next].time <= now) out.push_back(_events[_next++]);
}

// The returned text is a string literal, so it is null-terminated and stays valid for the whole
// run.
const char* InputScript::TypeName(InputEvent::Type type) {
    for (const Verb& verb : VERBS)
        if (verb.type == type) return verb.name.data();
    return "unknown";
}

} // namespace engine
