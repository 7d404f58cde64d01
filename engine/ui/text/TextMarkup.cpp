/*
 * Turns a marked-up string into plain text and the spans that style it, in three passes over one
 * token list. Tokenise cuts the input into tags and the stretches between them, Match pairs
 * closing tags with opening ones through a stack, and Parse then copies the text and records the
 * spans. Tokens refer to each other by index, so the list must not change between matching and the
 * last pass.
 */
#include "engine/ui/text/TextMarkup.h"

namespace engine {

namespace {

// The word must be given in lower case, as only the text is folded. Needs at <= text.size(), since
// the unsigned subtraction would wrap otherwise.
bool StartsWithIgnoringCase(std::string_view text, std::size_t at, std::string_view word) {
    if (text.size() - at < word.size()) return false;
    for (std::size_t i = 0; i < word.size(); ++i) {
        char c = text[at + i];
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
        if (c != word[i]) return false;
    }
    return true;
}

std::size_t SkipSpaces(std::string_view text, std::size_t at) {
    while (at < text.size() && (text[at] == ' ' || text[at] == '\t')) ++at;
    return at;
}

} // namespace

bool TextMarkup::ReadTag(std::string_view text, std::uint32_t at, Token& token) {
    using Kind = Token::Kind;
    struct Simple {
        std::string_view word;
        Kind kind;
    };
    static constexpr Simple SIMPLE[] = {
        {"<sup>", Kind::OpenSup}, {"</sup>", Kind::CloseSup}, {"</font>", Kind::CloseFont}};
    for (const auto& s : SIMPLE) {
        if (StartsWithIgnoringCase(text, at, s.word)) {
            token = Token{s.kind, at, static_cast<std::uint32_t>(at + s.word.size())};
            return true;
        }
    }
    if (!StartsWithIgnoringCase(text, at, "<font")) return false;
    // 5 is the length of "<font"; spaces are allowed on both sides of the equals sign.
    std::size_t i = SkipSpaces(text, at + 5);
    if (i >= text.size() || text[i] != '=') return false;
    i = SkipSpaces(text, i + 1);
    if (i >= text.size()) return false;

    std::size_t nameBegin = i, nameEnd = i;
    if (text[i] == '"' || text[i] == '\'') {
        char quote = text[i];
        nameBegin = i + 1;
        nameEnd = text.find(quote, nameBegin);
        if (nameEnd == std::string_view::npos) return false;
        i = SkipSpaces(text, nameEnd + 1);
    } else {
        while (i < text.size() && text[i] != '>' && text[i] != '<' && text[i] != ' ' && text[i] != '"') ++i;
        nameEnd = i;
        if (nameEnd == nameBegin) return false;
        i = SkipSpaces(text, i);
    }
    if (i >= text.size() || text[i] != '>') return false;
    // Offsets index the whole text: for <font="A"> at 0, the name is [7, 8) and the tag ends at
    // 10.
    token = Token{Kind::OpenFont, at, static_cast<std::uint32_t>(i + 1), static_cast<std::uint32_t>(nameBegin),
                  static_cast<std::uint32_t>(nameEnd)};
    return true;
}

void TextMarkup::Tokenise(std::string_view text) {
    _tokens.clear();
    std::uint32_t textBegin = 0;
    std::uint32_t at = 0;
    const auto size = static_cast<std::uint32_t>(text.size());
    while (at < size) {
        Token tag;
        if (text[at] == '<' && ReadTag(text, at, tag)) {
            // Flush the text before the tag first, so tokens stay in text order and cover the
            // input without gaps.
            if (textBegin < at) _tokens.push_back(Token{Token::Kind::Text, textBegin, at});
            _tokens.push_back(tag);
            at = textBegin = tag.end;
        } else {
            // A '<' that starts no known tag is passed over like any other character and stays in
            // the current text stretch.
            ++at;
        }
    }
    if (textBegin < size) _tokens.push_back(Token{Token::Kind::Text, textBegin, size});
}

void TextMarkup::Match() {
    using Kind = Token::Kind;
    _stack.clear();
    for (std::size_t i = 0; i < _tokens.size(); ++i) {
        Token& token = _tokens[i];
        if (token.kind == Kind::OpenSup || token.kind == Kind::OpenFont) {
            _stack.push_back(static_cast<std::int32_t>(i));
        } else if (token.kind == Kind::CloseSup || token.kind == Kind::CloseFont) {
            Kind opening = token.kind == Kind::CloseSup ? Kind::OpenSup : Kind::OpenFont;
            // A mismatched closing tag pops nothing. In "<sup><font=a></sup>" the closing tag
            // meets the font on top of the stack, so all three keep partner -1 and are shown as
            // written.
            if (_stack.empty() || _tokens[static_cast<std::size_t>(_stack.back())].kind != opening) continue;
            token.partner = _stack.back();
            _tokens[static_cast<std::size_t>(_stack.back())].partner = static_cast<std::int32_t>(i);
            _stack.pop_back();
        }
    }
}

void TextMarkup::Parse(std::string_view text) {
    using Kind = Token::Kind;
    _plain.clear();
    _spanCount = 0;
    Tokenise(text);
    Match();
    for (auto& token : _tokens) {
        bool tag = token.kind != Kind::Text;
        if (!tag || token.partner < 0) {
            _plain.append(text.substr(token.begin, token.end - token.begin));
            continue;
        }
        // Span positions count bytes of the plain text written so far, not of the input:
        // "a<sup>b</sup>" gives the span [1, 2).
        auto here = static_cast<std::uint32_t>(_plain.size());
        if (token.kind == Kind::OpenSup || token.kind == Kind::OpenFont) {
            // Reuse span objects (and their name buffers) from earlier parses.
            if (_spanCount == _spans.size()) _spans.emplace_back();
            Span& span = _spans[_spanCount];
            span.kind = token.kind == Kind::OpenSup ? Span::Kind::Superscript : Span::Kind::Font;
            span.start = span.end = here;
            // For superscript both name offsets are 0, so this also clears a name left in a reused
            // span.
            span.fontName.assign(text.substr(token.nameBegin, token.nameEnd - token.nameBegin));
            token.span = static_cast<std::int32_t>(_spanCount++);
        } else {
            // The opening token comes earlier in the list, so its span index is already set.
            const Token& open = _tokens[static_cast<std::size_t>(token.partner)];
            _spans[static_cast<std::size_t>(open.span)].end = here;
        }
    }
    _spans.resize(_spanCount);
}

} // namespace engine
