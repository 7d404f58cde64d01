#include "app/PageQuery.h"

namespace {

int HexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// The options a page address may give: flags stand alone, the others take a value.
struct Known {
    const char* name;
    bool takesValue;
};
constexpr Known KNOWN[] = {{"bot", false}, {"no-loader", false}, {"levels", true}, {"seed", true}};

} // namespace

std::string PageQuery::Decode(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '+') {
            out += ' ';
        } else if (c == '%' && i + 2 < text.size() && HexValue(text[i + 1]) >= 0 && HexValue(text[i + 2]) >= 0) {
            out += static_cast<char>(HexValue(text[i + 1]) * 16 + HexValue(text[i + 2]));
            i += 2;
        } else {
            out += c;
        }
    }
    return out;
}

std::vector<std::string> PageQuery::ToArguments(std::string_view query, std::vector<std::string>& ignored) {
    std::vector<std::string> args;
    if (!query.empty() && query.front() == '?') query.remove_prefix(1);
    while (!query.empty()) {
        const std::size_t amp = query.find('&');
        const std::string_view pair = query.substr(0, amp);
        query = amp == std::string_view::npos ? std::string_view() : query.substr(amp + 1);
        if (pair.empty()) continue;
        const std::size_t eq = pair.find('=');
        const std::string name = Decode(pair.substr(0, eq));
        const bool hasValue = eq != std::string_view::npos;
        const std::string value = hasValue ? Decode(pair.substr(eq + 1)) : std::string();
        if (name == "trace") {
            args.push_back(std::string("--trace=") + CONSOLE);
            continue;
        }
        bool known = false;
        for (const Known& k : KNOWN) {
            if (name != k.name) continue;
            known = true;
            // One argument "--name=value", so a value can never be read as an option of its own.
            // A value-taking name without a value still reaches the command line, which refuses it.
            args.push_back(k.takesValue && hasValue ? "--" + name + "=" + value : "--" + name);
        }
        if (!known) ignored.push_back(name);
    }
    return args;
}
