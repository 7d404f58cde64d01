// Every game command the README and --help show is run as it stands, and what
// they promise is what it prints: a line per level the bot plays, then its
// summary; with no display, a note saying so and a three-level headless demo.
// The runs get a home of their own, so the default record is a fresh one.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "tests/app/ProcessRun.h"

namespace fs = std::filesystem;

namespace {

// The bot's promise: these level lines, numbered from 1 (a fresh record), then the summary.
struct Promise {
    int levels = 0;
    bool noDisplayNote = false;
};

std::vector<std::string> Words(const std::string& command) {
    std::istringstream in(command);
    return {std::istream_iterator<std::string>(in), std::istream_iterator<std::string>()};
}

class DocumentedCommands : public ::testing::Test {
protected:
    void SetUp() override {
        home = fs::temp_directory_path() / ("knifeline-documented-" + std::to_string(::getpid()));
        fs::remove_all(home);
        fs::create_directories(home);
        // A home of its own; no display, so the plain command takes its documented headless way.
        ::setenv("HOME", home.c_str(), 1);
        for (const char* name : {"XDG_DATA_HOME", "DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER"}) ::unsetenv(name);
    }
    void TearDown() override { fs::remove_all(home); }

    static std::string ReadText(const fs::path& file) {
        std::ifstream in(file);
        return std::string((std::istreambuf_iterator<char>(in)), {});
    }

    // The game's arguments of a documented command, or false when the command is not one of the game's
    // (or shows a Makefile's variables rather than a command to type).
    static bool GameArguments(const std::string& command, std::vector<std::string>& args) {
        if (command.find("$(") != std::string::npos) return false;
        static const std::regex makePlay(R"re(^make play ARGS="([^"]*)"$)re");
        std::smatch m;
        std::vector<std::string> words;
        if (std::regex_match(command, m, makePlay)) {
            // `make play` runs the built game with ARGS.
            words = Words(m[1]);
        } else {
            words = Words(command);
            if (words.empty() || (words[0] != "knifeline" && words[0] != "build/knifeline")) return false;
            words.erase(words.begin());
        }
        // The general form names its values N and S: it is run with a small number of levels and a seed.
        for (std::string& w : words) {
            if (w == "N") w = "2";
            if (w == "S") w = "5";
        }
        args = words;
        return true;
    }

    static Promise PromiseOf(const std::vector<std::string>& args) {
        Promise p;
        if (args.empty()) {
            p.levels = 3;
            p.noDisplayNote = true;
        }
        for (std::size_t i = 0; i + 1 < args.size(); ++i)
            if (args[i] == "--levels") p.levels = std::stoi(args[i + 1]);
        return p;
    }

    void RunAsPromised(const std::string& command) {
        SCOPED_TRACE(command);
        std::vector<std::string> args;
        ASSERT_TRUE(GameArguments(command, args));
        fs::remove_all(home / ".local");
        const ProcessRun run = ProcessRun::Of(args, (home / "output.txt").string());
        EXPECT_EQ(run.status, 0) << run.output;
        const Promise promise = PromiseOf(args);
        ASSERT_GT(promise.levels, 0) << "a documented run that plays no level";
        if (promise.noDisplayNote) {
            EXPECT_NE(run.output.find("No display available"), std::string::npos);
        }
        static const std::regex levelLine(R"(^Level (\d+): (cleared|failed), \d+ knives, [0-9.]+ s$)");
        std::vector<int> numbers;
        std::istringstream lines(run.output);
        for (std::string line; std::getline(lines, line);) {
            std::smatch m;
            if (std::regex_match(line, m, levelLine)) numbers.push_back(std::stoi(m[1]));
        }
        ASSERT_EQ(static_cast<int>(numbers.size()), promise.levels) << run.output;
        for (int i = 0; i < promise.levels; ++i)
            EXPECT_GE(numbers[static_cast<std::size_t>(i)], i == 0 ? 1 : numbers[static_cast<std::size_t>(i) - 1])
                << "levels in the order played";
        EXPECT_EQ(numbers.front(), 1) << "from the start of a fresh record";
        EXPECT_NE(run.output.find("Bot: " + std::to_string(promise.levels) + " levels played"), std::string::npos)
            << run.output;
        EXPECT_TRUE(fs::exists(home / ".local/share/knifeline/prefs.json")) << "the record is saved at the end";
    }

    fs::path home;
};

} // namespace

TEST_F(DocumentedCommands, EveryGameCommandOfTheReadmeDoesWhatItSays) {
    const std::string readme = ReadText(fs::path(KNIFELINE_SOURCE_DIR) / "README.md");
    ASSERT_FALSE(readme.empty());
    static const std::regex code("`([^`\n]+)`");
    std::vector<std::string> commands;
    std::set<std::vector<std::string>> seen;
    for (std::sregex_iterator it(readme.begin(), readme.end(), code), end; it != end; ++it) {
        std::vector<std::string> args;
        // The same run written twice ("knifeline", "build/knifeline") is run once.
        if (GameArguments((*it)[1], args) && seen.insert(args).second) commands.push_back((*it)[1]);
    }
    // The plain command, the general form, the make example and the twenty-level run, at least.
    EXPECT_GE(commands.size(), 4u);
    for (const std::string& command : commands) RunAsPromised(command);
}

TEST_F(DocumentedCommands, EveryExampleOfTheHelpDoesWhatItSays) {
    const ProcessRun help = ProcessRun::Of({"--help"}, (home / "help.txt").string());
    ASSERT_EQ(help.status, 0);
    const std::size_t examples = help.output.find("Examples:");
    ASSERT_NE(examples, std::string::npos) << help.output;
    std::istringstream lines(help.output.substr(examples));
    int run = 0;
    for (std::string line; std::getline(lines, line);)
        if (line.rfind("  knifeline", 0) == 0) {
            RunAsPromised(line.substr(2));
            ++run;
        }
    EXPECT_GE(run, 2);
}
