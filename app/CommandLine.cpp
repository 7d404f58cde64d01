/*
 * Turns the arguments into AppOptions in two passes. CLI11 first fills the options bound to it and
 * checks single values; the code after it then checks what needs its own rules or depends on two
 * options. Size, seed and seconds go through local variables, so their option fields are written
 * only when those were given. On status 2 some options may already be changed.
 */
#include "app/CommandLine.h"
#include <CLI/CLI.hpp>
#include <charconv>
#include <cmath>
#include <regex>

namespace {

constexpr const char* EXAMPLES = R"(
Examples:
  knifeline
      play in a window; where there is no display, the bot plays three levels headless
  knifeline --headless --no-loader --bot --levels 20 --seed 1
      the bot plays twenty levels by itself: a line per level, then a summary
)";

bool ParseSize(const std::string& text, int& w, int& h) {
    // At most five digits a side keeps std::stoi from overflowing. The pattern alone would let
    // 50x100 through, so the range is checked after it.
    static const std::regex pattern(R"(^([0-9]{2,5})x([0-9]{2,5})$)");
    std::smatch m;
    if (!std::regex_match(text, m, pattern)) return false;
    w = std::stoi(m[1]);
    h = std::stoi(m[2]);
    return w >= 64 && h >= 64 && w <= 16384 && h <= 16384;
}

// Decimal digits only: a sign, a fraction or a number past 64 bits is no seed.
bool ParseSeed(const std::string& text, std::uint64_t& seed) {
    if (text.empty() || text.find_first_not_of("0123456789") != std::string::npos) return false;
    // A number too large for 64 bits comes back as an error and leaves seed as it was. Leading
    // zeros are fine: 007 is 7.
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), seed);
    return error == std::errc() && end == text.data() + text.size();
}

} // namespace

int CommandLine::Parse(int argc, char** argv, AppOptions& o, std::string& message) {
    CLI::App app{"Knifeline: drag to aim, release to throw, break every target.", "knifeline"};
    app.footer(EXAMPLES);
    std::string size, seed;
    double seconds = -1;
    app.add_flag("--headless", o.headless, "Run without a window, with the simulated clock");
    app.add_flag("--bot", o.bot, "Let the bot play");
    app.add_option("--levels", o.levels, "Levels for the bot to play")->check(CLI::NonNegativeNumber);
    app.add_option("--seed", seed, "Seed of the random source, 0 to 18446744073709551615")->type_name("UINT");
    app.add_option("--script", o.script, "Timed input script")->check(CLI::ExistingFile);
    app.add_option("--prefs", o.prefs, "Preference store file");
    app.add_option("--log-file", o.logFile, "Also write log lines to this file");
    app.add_option("--trace", o.trace, "Write the JSON-lines trace to this file");
    app.add_option("--record-audio", o.recordAudio, "Write the audio mix to this WAV file");
    app.add_option("--levels-dir", o.levelsDir, "Play every *.json of this folder")->check(CLI::ExistingDirectory);
    app.add_flag("--no-loader", o.noLoader, "Open the main scene directly");
    app.add_option("--screenshot", o.screenshot,
                   "Write a PNG of the frame at --at seconds, then exit (needs a window)");
    app.add_option("--at", o.screenshotAt, "Time of the screenshot in seconds")->check(CLI::NonNegativeNumber);
    app.add_option("--seconds", seconds, "Stop after this many seconds")->check(CLI::NonNegativeNumber);
    app.add_option("--size", size, "Screen size in pixels, WxH");
    try {
        app.parse(argc, argv);
    } catch (const CLI::CallForHelp&) {
        // The help request is itself a kind of ParseError, so its handler has to come first, or
        // --help would end with status 2.
        message = app.help();
        return 0;
    } catch (const CLI::ParseError& e) {
        message = std::string("knifeline: ") + e.what() + "\n" + app.help();
        return 2;
    }
    // Gives the later checks the same message form and status as a parse error.
    auto refuse = [&](const std::string& why) {
        message = "knifeline: " + why + "\n" + app.help();
        return 2;
    };
    if (!size.empty()) {
        if (!ParseSize(size, o.width, o.height))
            return refuse("--size must be WxH in pixels, each 64 to 16384, e.g. 1080x2340");
        o.sizeGiven = true;
    }
    // An absent seed is an empty text, which ParseSeed refuses, so it is asked only when the
    // option was given. Otherwise o.seed keeps the value it came with.
    if (app.count("--seed") > 0 && !ParseSeed(seed, o.seed))
        return refuse("--seed must be a whole number from 0 to 18446744073709551615, got " + seed);
    // NaN passes the range check, since it compares false with everything.
    if (!std::isfinite(o.screenshotAt) || (app.count("--seconds") > 0 && !std::isfinite(seconds)))
        return refuse("times must be finite numbers");
    // The -1 that seconds starts with never reaches the options.
    if (app.count("--seconds") > 0) o.seconds = seconds;
    if (!o.screenshot.empty() && o.headless) return refuse("--screenshot needs a window, and --headless has none");
    return -1;
}
