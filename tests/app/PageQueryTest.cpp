/*
 * Checks how a page's query string turns into command line arguments, and what the parser then
 * makes of them. Some tests look at the conversion and the decoding alone; the others go through
 * ParseQuery, which chains the conversion and the parser as one path. There a result of -1 comes
 * with options filled in, and 2 with a refused value.
 */
#include "app/PageQuery.h"
#include <gtest/gtest.h>
#include <string>
#include <vector>
#include "app/AppOptions.h"
#include "app/CommandLine.h"

namespace {

using Args = std::vector<std::string>;

// What the command line makes of a page's query, as the browser build runs it.
int ParseQuery(const std::string& query, AppOptions& options, std::string& message) {
    std::vector<std::string> ignored;
    Args args = PageQuery::ToArguments(query, ignored);
    // The program's name takes the first place, as in a real argument list. It goes in before the
    // pointers below are taken, since inserting moves the strings.
    args.insert(args.begin(), "knifeline");
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    return CommandLine::Parse(static_cast<int>(argv.size()), argv.data(), options, message);
}

TEST(PageQueryTest, TheQueryNamesBecomeTheCommandLinesOptions) {
    struct Case {
        const char* query;
        Args args;
        Args ignored;
    };
    // An empty piece between two ampersands is skipped, and a flag drops its value, so "bot=1"
    // gives plain "--bot". Refused names are reported without their values, while "levels" with no
    // value still passes through as "--levels".
    const Case cases[] = {
        {"", {}, {}},
        {"?", {}, {}},
        {"?bot", {"--bot"}, {}},
        {"bot&levels=3&seed=7", {"--bot", "--levels=3", "--seed=7"}, {}},
        {"?trace", {std::string("--trace=") + PageQuery::CONSOLE}, {}},
        {"?no-loader&&bot=1", {"--no-loader", "--bot"}, {}},
        {"?headless&prefs=/x&levels", {"--levels"}, {"headless", "prefs"}},
        {"?seed=%31%32", {"--seed=12"}, {}},
    };
    for (const Case& c : cases) {
        std::vector<std::string> ignored;
        EXPECT_EQ(PageQuery::ToArguments(c.query, ignored), c.args) << c.query;
        EXPECT_EQ(ignored, c.ignored) << c.query;
    }
}

TEST(PageQueryTest, DecodingKeepsMalformedEscapes) {
    EXPECT_EQ(PageQuery::Decode("a+b%20c"), "a b c");
    EXPECT_EQ(PageQuery::Decode("100%"), "100%");
    // "zz" is not hexadecimal and "%4" is one digit short, so both stay as written.
    EXPECT_EQ(PageQuery::Decode("%zz%4"), "%zz%4");
}

TEST(PageQueryTest, TheCommandLineReadsThePagesOptions) {
    AppOptions options;
    std::string message;
    ASSERT_EQ(ParseQuery("?bot&levels=3&seed=7&no-loader&trace", options, message), -1) << message;
    EXPECT_TRUE(options.bot);
    EXPECT_EQ(options.levels, 3);
    EXPECT_EQ(options.seed, 7u);
    EXPECT_TRUE(options.noLoader);
    EXPECT_EQ(options.trace, PageQuery::CONSOLE);
}

TEST(PageQueryTest, AValueIsNeverReadAsAnotherOption) {
    AppOptions options;
    // The whole text after "seed=" stays inside one argument, "--seed=--levels-dir=/", which fails
    // as a number and leaves the levels directory unset.
    std::string message;
    // As separate arguments, "--levels-dir=/" would be taken as an option of its own.
    EXPECT_EQ(ParseQuery("?seed=--levels-dir=/", options, message), 2);
    EXPECT_TRUE(options.levelsDir.empty());
    EXPECT_EQ(ParseQuery("?levels=abc", options, message), 2);
    EXPECT_NE(message.find("--levels"), std::string::npos) << message;
}

} // namespace
