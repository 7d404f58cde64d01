/*
 * Parses JSON with nlohmann::json under limits on size and nesting, and reads typed fields out of
 * the result. Failures come back as Result messages, with text taken from the input passed through
 * Printable so that it can be logged. ReadFile loads the text and hands it to Parse, which checks
 * the limits before the parser runs. Each getter first requires an object, then looks the field up
 * through Member, then checks its type; the overloads with a fallback deal with the absent field
 * and leave the rest to the strict ones.
 */
#include "engine/platform/JsonReader.h"

#include <cmath>
#include <limits>

#include "engine/platform/TextFile.h"

namespace engine {

namespace {

using nlohmann::json;

// Both numbers start at 1, and the column counts bytes, not characters.
struct Position {
    std::size_t line = 1;
    std::size_t column = 1;
};

Position PositionOf(std::string_view text, std::size_t offset) {
    Position p;
    for (std::size_t i = 0; i < offset && i < text.size(); ++i) {
        if (text[i] == '\n') {
            ++p.line;
            p.column = 1;
        } else
            ++p.column;
    }
    return p;
}

// Finds where the nesting first goes past maxDepth, looking only at brackets outside strings, the same
// ones the parser will see; npos when the text stays within the limit. One pass, no recursion.
std::size_t FindTooDeep(std::string_view text, int maxDepth) {
    // Bracket kinds are not matched against each other; wrong pairing is left for the parser to
    // report.
    int depth = 0;
    bool inString = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (inString) {
            // Skips the escaped character, so an escaped quote does not end the string.
            if (c == '\\')
                ++i;
            else if (c == '"')
                inString = false;
            continue;
        }
        if (c == '"')
            inString = true;
        else if (c == '[' || c == '{') {
            // Gives the offset of the first bracket over the limit: with maxDepth 2, "[[[" returns
            // 2.
            if (++depth > maxDepth) return i;
        } else if ((c == ']' || c == '}') && depth > 0)
            --depth;
    }
    return std::string_view::npos;
}

// The library's messages start with "[json.exception.parse_error.101] "; callers want only the sentence.
std::string CleanMessage(const char* what) {
    std::string_view message(what);
    if (!message.empty() && message.front() == '[') {
        std::size_t close = message.find("] ");
        // Removes the bracket tag and the space after it; a message without that form is kept
        // whole.
        if (close != std::string_view::npos) message.remove_prefix(close + 2);
    }
    return JsonReader::Printable(message);
}

// A field holding null counts as absent, so strict getters report it as missing and the others use
// their fallback. The pointer refers into the object and is valid only as long as that element is.
const json* Member(const json& object, std::string_view key) {
    auto it = object.find(std::string(key));
    return it == object.end() || it->is_null() ? nullptr : &*it;
}

std::string FieldPrefix(std::string_view key) { return "field '" + JsonReader::Printable(key) + "': "; }

template <class T>
Result<T> WrongType(std::string_view key, const char* expected, const json& value) {
    return Result<T>::Fail(FieldPrefix(key) + "expected " + expected + ", got " + JsonReader::TypeName(value));
}

template <class T>
Result<T> NotAnObject(const json& object) {
    return Result<T>::Fail("expected an object, got " + JsonReader::TypeName(object));
}

Result<std::int64_t> ToInteger(const json& value, std::string_view key) {
    // is_number_integer is also true for unsigned values, so those are excluded here and get their
    // own range check below.
    if (value.is_number_integer() && !value.is_number_unsigned())
        return Result<std::int64_t>::Ok(value.get<std::int64_t>());
    if (value.is_number_unsigned()) {
        auto u = value.get<std::uint64_t>();
        // 9223372036854775807 still fits; one more is refused, where the cast would otherwise
        // change its value.
        if (u > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max()))
            return Result<std::int64_t>::Fail(FieldPrefix(key) + "number out of range");
        return Result<std::int64_t>::Ok(static_cast<std::int64_t>(u));
    }
    if (value.is_number_float()) {
        // Whole numbers written as decimals or with an exponent are accepted: 3.0 gives 3 and 1e3
        // gives 1000, while 3.5 is refused. Integers too big for 64 bits are also parsed as
        // floating point and fail the range test. The test must come before the cast, which is
        // undefined for a value out of range.
        double d = value.get<double>();
        // 2^63 is the first double past the int64 range.
        if (!std::isfinite(d) || d != std::floor(d) || d < -9223372036854775808.0 || d >= 9223372036854775808.0)
            return Result<std::int64_t>::Fail(FieldPrefix(key) + "expected a whole number, got " + json(d).dump());
        return Result<std::int64_t>::Ok(static_cast<std::int64_t>(d));
    }
    return WrongType<std::int64_t>(key, "a whole number", value);
}

Result<std::vector<double>> ToNumbers(const json& value, std::string_view key, std::size_t count) {
    if (!value.is_array()) return WrongType<std::vector<double>>(key, "an array of numbers", value);
    // A count of 0 accepts an array of any length, the empty one included.
    if (count != 0 && value.size() != count)
        return Result<std::vector<double>>::Fail(FieldPrefix(key) + "expected " + std::to_string(count) +
                                                 " numbers, got " + std::to_string(value.size()));
    std::vector<double> numbers;
    numbers.reserve(value.size());
    for (std::size_t i = 0; i < value.size(); ++i) {
        const json& item = value[i];
        // The type test comes first because get<double>() throws on an item such as a string. One
        // bad item fails the whole array, and its index, counted from 0, is named.
        if (!item.is_number() || !std::isfinite(item.get<double>()))
            return Result<std::vector<double>>::Fail(FieldPrefix(key) + "item " + std::to_string(i) +
                                                     ": expected a number, got " + JsonReader::TypeName(item));
        numbers.push_back(item.get<double>());
    }
    return Result<std::vector<double>>::Ok(std::move(numbers));
}

} // namespace

Result<json> JsonReader::Parse(std::string_view text) { return Parse(text, Limits{}); }

Result<json> JsonReader::ReadFile(const std::string& path) { return ReadFile(path, Limits{}); }

Result<json> JsonReader::Parse(std::string_view text, Limits limits) {
    // The cheapest check comes first, so text over the limit is not scanned at all.
    if (text.size() > limits.maxBytes)
        return Result<json>::Fail("too large: " + std::to_string(text.size()) + " bytes, limit " +
                                  std::to_string(limits.maxBytes));
    // JSON text never holds a raw NUL; the parser would stop reading there and
    // accept whatever came before it.
    if (std::size_t nul = text.find('\0'); nul != std::string_view::npos)
        return Result<json>::Fail("a NUL byte at offset " + std::to_string(nul));
    // Done before parsing, so the parser never builds a value nested deeper than the limit.
    std::size_t deep = FindTooDeep(text, limits.maxDepth);
    if (deep != std::string_view::npos) {
        Position p = PositionOf(text, deep);
        return Result<json>::Fail("nested too deeply: more than " + std::to_string(limits.maxDepth) +
                                  " levels at line " + std::to_string(p.line) + ", column " + std::to_string(p.column));
    }
    try {
        // The library reports bad input by throwing; the handlers below turn that into a failed
        // Result, so callers need no try block.
        return Result<json>::Ok(json::parse(text.begin(), text.end()));
    } catch (const json::exception& e) {
        return Result<json>::Fail(CleanMessage(e.what()));
    } catch (const std::exception& e) {
        return Result<json>::Fail(Printable(e.what()));
    }
}

Result<json> JsonReader::ReadFile(const std::string& path, Limits limits) {
    // The byte limit goes to the reader as well, and Parse applies it again to the text it gets.
    Result<std::string> text = TextFile::Read(path, limits.maxBytes);
    if (!text) return Result<json>::Fail(text.Error());
    return Parse(text.Value(), limits);
}

// The names carry their article because they are put straight into messages such as "expected a
// string, got an array". The three number kinds share one name.
std::string JsonReader::TypeName(const json& value) {
    switch (value.type()) {
    case json::value_t::null: return "null";
    case json::value_t::object: return "an object";
    case json::value_t::array: return "an array";
    case json::value_t::string: return "a string";
    case json::value_t::boolean: return "a boolean";
    case json::value_t::number_integer:
    case json::value_t::number_unsigned:
    case json::value_t::number_float: return "a number";
    case json::value_t::binary: return "binary data";
    case json::value_t::discarded: break;
    }
    return "nothing";
}

std::string JsonReader::Printable(std::string_view text) {
    static const char* HEX = "0123456789ABCDEF";
    std::string out;
    out.reserve(text.size());
    // Writes one byte as \x and two hex digits, high half first: a newline becomes \x0A.
    auto escape = [&](unsigned char b) {
        out += "\\x";
        out += HEX[b >> 4];
        out += HEX[b & 15];
    };
    for (std::size_t i = 0; i < text.size();) {
        auto b = static_cast<unsigned char>(text[i]);
        if (b < 0x80) {
            // ASCII control characters and DEL are escaped, so a message can't break a log line. A
            // backslash in the text is kept as it is, which means the output can't be turned back
            // into the input without doubt.
            if (b < 0x20 || b == 0x7F)
                escape(b);
            else
                out += static_cast<char>(b);
            ++i;
            continue;
        }
        // Keep well-formed UTF-8 sequences (no overlongs, no surrogates), escape every other byte.
        std::size_t length = b >= 0xC2 && b <= 0xDF ? 2 : b >= 0xE0 && b <= 0xEF ? 3 : b >= 0xF0 && b <= 0xF4 ? 4 : 0;
        // A length of 0 marks a byte that can't start a sequence, such as a stray continuation
        // byte. The bounds test must precede the reads below, or a sequence cut off at the end
        // would be read past the text.
        bool ok = length != 0 && i + length <= text.size();
        // Continuation bytes have the form 10xxxxxx.
        for (std::size_t k = 1; ok && k < length; ++k) ok = (static_cast<unsigned char>(text[i + k]) & 0xC0) == 0x80;
        if (ok && length >= 3) {
            auto b1 = static_cast<unsigned char>(text[i + 1]);
            // A smaller second byte would be an overlong form of a character that fits in two
            // bytes.
            if (b == 0xE0 && b1 < 0xA0) ok = false;
            // ED followed by A0 or more encodes the surrogates, U+D800 to U+DFFF.
            if (b == 0xED && b1 > 0x9F) ok = false;
            // The same overlong rule for four bytes: below 90 the character would fit in three.
            if (b == 0xF0 && b1 < 0x90) ok = false;
            // Anything higher lies past U+10FFFF, the last code point.
            if (b == 0xF4 && b1 > 0x8F) ok = false;
        }
        if (ok) {
            out.append(text.substr(i, length));
            i += length;
        } else {
            // Only the first byte is escaped and the scan resumes at the next one, so valid text
            // after a broken sequence survives: E2 82 41 gives \xE2\x82A.
            escape(b);
            ++i;
        }
    }
    return out;
}

Result<std::string> JsonReader::GetString(const json& object, std::string_view key) {
    // Checked before the lookup, so a value of another type is reported as such and not as a
    // missing field.
    if (!object.is_object()) return NotAnObject<std::string>(object);
    const json* value = Member(object, key);
    if (!value) return Result<std::string>::Fail("missing field '" + Printable(key) + "'");
    if (!value->is_string()) return WrongType<std::string>(key, "a string", *value);
    return Result<std::string>::Ok(value->get<std::string>());
}

Result<double> JsonReader::GetNumber(const json& object, std::string_view key) {
    if (!object.is_object()) return NotAnObject<double>(object);
    const json* value = Member(object, key);
    if (!value) return Result<double>::Fail("missing field '" + Printable(key) + "'");
    // The finite test runs only on numbers, since get<double>() would throw on other types.
    // Integers are accepted and converted to double.
    if (!value->is_number() || !std::isfinite(value->get<double>())) return WrongType<double>(key, "a number", *value);
    return Result<double>::Ok(value->get<double>());
}

Result<std::int64_t> JsonReader::GetInteger(const json& object, std::string_view key) {
    if (!object.is_object()) return NotAnObject<std::int64_t>(object);
    const json* value = Member(object, key);
    if (!value) return Result<std::int64_t>::Fail("missing field '" + Printable(key) + "'");
    return ToInteger(*value, key);
}

Result<bool> JsonReader::GetBool(const json& object, std::string_view key) {
    if (!object.is_object()) return NotAnObject<bool>(object);
    const json* value = Member(object, key);
    if (!value) return Result<bool>::Fail("missing field '" + Printable(key) + "'");
    // No conversion takes place: 0, 1 and "true" are refused.
    if (!value->is_boolean()) return WrongType<bool>(key, "true or false", *value);
    return Result<bool>::Ok(value->get<bool>());
}

Result<std::vector<double>> JsonReader::GetNumbers(const json& object, std::string_view key, std::size_t count) {
    if (!object.is_object()) return NotAnObject<std::vector<double>>(object);
    const json* value = Member(object, key);
    if (!value) return Result<std::vector<double>>::Fail("missing field '" + Printable(key) + "'");
    return ToNumbers(*value, key, count);
}

Result<std::string> JsonReader::GetString(const json& object, std::string_view key, std::string fallback) {
    // The fallback covers only an absent or null field. A field of the wrong type, or a value that
    // is not an object, still fails through the strict getter.
    if (object.is_object() && !Member(object, key)) return Result<std::string>::Ok(std::move(fallback));
    return GetString(object, key);
}

Result<double> JsonReader::GetNumber(const json& object, std::string_view key, double fallback) {
    if (object.is_object() && !Member(object, key)) return Result<double>::Ok(fallback);
    return GetNumber(object, key);
}

Result<std::int64_t> JsonReader::GetInteger(const json& object, std::string_view key, std::int64_t fallback) {
    if (object.is_object() && !Member(object, key)) return Result<std::int64_t>::Ok(fallback);
    return GetInteger(object, key);
}

Result<bool> JsonReader::GetBool(const json& object, std::string_view key, bool fallback) {
    if (object.is_object() && !Member(object, key)) return Result<bool>::Ok(fallback);
    return GetBool(object, key);
}

Result<std::vector<double>> JsonReader::GetNumbers(const json& object, std::string_view key, std::size_t count,
                                                   std::vector<double> fallback) {
    // The fallback is returned as given; its length is not compared with count.
    if (object.is_object() && !Member(object, key)) return Result<std::vector<double>>::Ok(std::move(fallback));
    return GetNumbers(object, key, count);
}

} // namespace engine
