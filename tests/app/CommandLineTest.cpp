/*
 * Feeds argument lists to the parser and checks both its return value and what it leaves in the
 * options or the message. A result of -1 means the run may go on, 0 that help was asked for and 2
 * that an argument was bad.
 */
#include <gtest/gtest.h>
#include "app/CommandLine.h"

namespace {
int ParseArgs(std::vector<std::string> args, AppOptions& o, std::string& message) {
    args.insert(args.begin(), "knifeline");
    std::vector<char*> argv;
    // The pointers are taken after the insert, which may move the strings. They stay valid through
    // Parse because args is this function's own copy.
    for (auto& a : args) argv.push_back(a.data());
    return CommandLine::Parse(static_cast<int>(argv.size()), argv.data(), o, message);
}
} // namespace

TEST(CommandLine, ReadsTheRunSettings) {
    AppOptions o;
    std::string m;
    ASSERT_EQ(ParseArgs({"--headless", "--bot", "--levels", "20", "--seed", "7", "--seconds", "2.5", "--size",
                         "1080x1920", "--no-loader", "--trace", "t.jsonl", "--prefs", "p.json"},
                        o, m),
              -1)
        << m;
    EXPECT_TRUE(o.headless && o.bot && o.noLoader);
    EXPECT_EQ(o.levels, 20);
    EXPECT_EQ(o.seed, 7u);
    EXPECT_DOUBLE_EQ(*o.seconds, 2.5);
    EXPECT_EQ(o.width, 1080);
    EXPECT_EQ(o.height, 1920);
    EXPECT_EQ(o.trace, "t.jsonl");
    EXPECT_EQ(o.prefs, "p.json");
}

TEST(CommandLine, BadArgumentsExitWithStatusTwoAndUsage) {
    // Each list must fail by itself. Some come close to good values: "1080x2340x3" begins like a
    // size, "nan" and "inf" are readable as floating-point numbers, and 18446744073709551616 is
    // 2^64, one more than 64 bits hold.
    const std::vector<std::vector<std::string>> bad = {
        {"--bogus"},
        {"--levels", "-1"},
        {"--levels", "many"},
        {"--size", "1080"},
        {"--size", "10x10"},
        {"--size", "1080x2340x3"},
        {"--seconds", "-3"},
        {"--script", "/nonexistent/script.txt"},
        {"--seed"},
        {"--seconds", "nan"},
        {"--seconds", "inf"},
        {"--seed", "-1"},
        {"--seed", "18446744073709551616"},
        {"--seed", "1.5"},
        {"--seed", "0x10"},
        {"--screenshot", "shot.png", "--headless"},
        {"--at", "nan"},
    };
    for (const auto& args : bad) {
        AppOptions o;
        std::string m;
        EXPECT_EQ(ParseArgs(args, o, m), 2) << args[0];
        EXPECT_NE(m.find("Usage"), std::string::npos) << args[0];
    }
}

TEST(CommandLine, TheSeedTakesEverySixtyFourBitValue) {
    // These are the two ends of the range, 0 and 2^64 - 1. The upper one does not fit a signed
    // 64-bit type, so reading the seed through one would fail here.
    for (auto [text, value] : {std::pair{"0", 0ull}, {"18446744073709551615", 18446744073709551615ull}}) {
        AppOptions o;
        std::string m;
        ASSERT_EQ(ParseArgs({"--seed", text}, o, m), -1) << m;
        EXPECT_EQ(o.seed, value);
    }
}

TEST(CommandLine, HelpIsNotAnError) {
    AppOptions o;
    std::string m;
    EXPECT_EQ(ParseArgs({"--help"}, o, m), 0);
    EXPECT_NE(m.find("--headless"), std::string::npos);
}
