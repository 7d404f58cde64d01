#pragma once
#include <string>
#include <string_view>
#include <vector>

// The options of a page address's query, as command-line arguments, so the
// browser build runs the game as the command line does: "?trace" is
// --trace to the page's console, "?bot", "?levels=N", "?seed=S" and
// "?no-loader" are the options of those names, each value in the one
// argument "--name=value" so it can never pass for another option. Names
// and values are percent-decoded ('+' is a space); a name the page does not
// take is left out and named in `ignored`. The command line checks values.
class PageQuery {
public:
    // Where --trace writes in the browser: the console, one line each.
    static constexpr const char* CONSOLE = "/dev/stdout";

    // `query` with or without its leading '?'.
    static std::vector<std::string> ToArguments(std::string_view query, std::vector<std::string>& ignored);
    // %XX escapes and '+' decoded; a malformed escape is kept as it stands.
    static std::string Decode(std::string_view text);
};
