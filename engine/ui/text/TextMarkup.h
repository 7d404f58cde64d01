#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// Inline markup of canvas texts: <sup>raised smaller text</sup> and
// <font="name">text in a named font</font> (the name may also be single-quoted or bare).
// Tag names ignore case. A tag that is unknown, malformed, unclosed or closes something
// other than the innermost open tag stays in the text as it was written.
// Keeps its buffers between parses, so parsing texts of similar length does not allocate.
class TextMarkup {
public:
    struct Span {
        enum class Kind { Superscript, Font };
        Kind kind = Kind::Superscript;
        // Byte range in Plain().
        std::uint32_t start = 0;
        std::uint32_t end = 0;
        // The font's name for a Font span, as written (may be empty).
        std::string fontName;
    };

    void Parse(std::string_view text);

    // The text without its recognised tags.
    const std::string& Plain() const { return _plain; }
    // Spans in the order their tags open, so an inner span follows the span around it.
    const std::vector<Span>& Spans() const { return _spans; }

private:
    struct Token {
        enum class Kind { Text, OpenSup, CloseSup, OpenFont, CloseFont };
        Kind kind = Kind::Text;
        std::uint32_t begin = 0;
        std::uint32_t end = 0;
        std::uint32_t nameBegin = 0;
        std::uint32_t nameEnd = 0;
        std::int32_t partner = -1;
        std::int32_t span = -1;
    };

    void Tokenise(std::string_view text);
    void Match();
    // Reads a tag starting at text[at] == '<'; false when it is not one we know.
    static bool ReadTag(std::string_view text, std::uint32_t at, Token& token);

    std::string _plain;
    std::vector<Span> _spans;
    std::vector<Token> _tokens;
    std::vector<std::int32_t> _stack;
    std::size_t _spanCount = 0;
};

} // namespace engine
