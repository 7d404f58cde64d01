// The shipped levels, proved: the bot clears each one at its first try
// within its stock on several seeds, with sure throws; the last third asks
// for most of its stock; a knife that passes no gate hands over to the next
// within 2.5 s; from the sixth level on, straight throws cannot clear a level
// whatever their moment; and docs/LEVELS.md tells each level as it plays.
#include <gtest/gtest.h>
#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <numeric>
#include <regex>
#include <sstream>
#include <nlohmann/json.hpp>
#include "support/GameLevels.h"
#include "support/ThrowRange.h"
#include "support/WorldFixture.h"
#include "tests/app/ProcessRun.h"

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

constexpr unsigned SEEDS[] = {1, 2, 3};
// From this level on, aiming is needed.
constexpr int FIRST_AIMED_LEVEL = 6;
// The bot's share of the stock, on average over the seeds, in the last third.
constexpr double TIGHT_SHARE = 0.7;
// Seconds from a throw to the next knife in the hand, for a throw that passes no gate.
constexpr double HAND_OVER = 2.5;
// The longest joint cycle of sliding walls that a level may have.
constexpr int LONGEST_CYCLE_FRAMES = 12 * 60;
constexpr const char* DOC = "docs/LEVELS.md";

std::string SourcePath(const std::string& relative) { return std::string(KNIFELINE_SOURCE_DIR) + "/" + relative; }

// Frames after which every sliding wall of the level is back where it was.
int CycleFrames(const LevelData& level) {
    long long frames = 1;
    for (const LevelObjectData& o : level.objects)
        if (o.type == "Obstacle" && o.moving)
            frames = std::lcm(frames, std::max(1LL, std::llround(2 * o.movingDuration * 60)));
    return static_cast<int>(std::min<long long>(frames, LONGEST_CYCLE_FRAMES + 1));
}

// "2 apples, 1 wall, 1 sliding wall": the level's objects by kind, in a fixed order.
std::string Kinds(const LevelData& level) {
    const std::pair<std::string, std::string> names[] = {
        {"Apple", "apple"},          {"Baloon", "balloon"},  {"Carrot", "carrot"},
        {"SodaCan", "soda can"},     {"wall", "wall"},       {"sliding", "sliding wall"},
        {"slanted", "slanted wall"}, {"Multiplier", "gate"}, {"Breakable", "crate"},
        {"CoinItem", "coin"},        {"Goal", "goal"}};
    std::map<std::string, int> counts;
    for (const LevelObjectData& o : level.objects) {
        std::string kind = o.type;
        if (kind == "Obstacle") kind = o.moving ? "sliding" : (o.rotation.y != 0 ? "slanted" : "wall");
        ++counts[kind];
    }
    std::string out;
    for (const auto& [kind, name] : names) {
        const int n = counts[kind];
        if (n == 0) continue;
        if (!out.empty()) out += ", ";
        out += std::to_string(n) + " " + name + (n > 1 ? "s" : "");
    }
    return out;
}

std::string Seconds(float s) {
    std::ostringstream out;
    out << s << " s";
    return out.str();
}

// One run of the bot through every shipped level.
struct BotRun {
    struct Play {
        bool cleared = false;
        int knives = 0;
    };
    int status = -1;
    std::string output;
    std::map<int, std::vector<Play>> plays; // by level number
    std::vector<double> clearances;
    std::vector<json> trace;

    void Read() {
        static const std::regex level(R"(^Level (\d+): (cleared|failed), (\d+) knives)");
        static const std::regex aim(R"(\[Bot\] Aim .* clearance ([\d.]+))");
        std::istringstream lines(output);
        std::smatch m;
        for (std::string line; std::getline(lines, line);) {
            if (std::regex_search(line, m, level))
                plays[std::stoi(m[1])].push_back({m[2] == "cleared", std::stoi(m[3])});
            else if (std::regex_search(line, m, aim))
                clearances.push_back(std::stod(m[1]));
        }
    }
};

class ShippedLevels : public ::testing::Test {
protected:
    void SetUp() override {
        dir = fs::temp_directory_path() / ("knifeline-shipped-" + std::to_string(::getpid()));
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }

    // The bot on every level from a fresh record, once per seed, all at once.
    // Seed 1 runs as the README shows it; the others also write a trace.
    std::vector<BotRun> PlayAll() {
        const std::string count = std::to_string(GameLevels().size());
        std::vector<BotRun> runs(std::size(SEEDS));
        std::vector<pid_t> children;
        for (std::size_t i = 0; i < runs.size(); ++i) {
            const std::string seed = std::to_string(SEEDS[i]), base = (dir / ("seed" + seed)).string();
            std::vector<std::string> args{KNIFELINE_BINARY, "--headless",   "--no-loader", "--bot",
                                          "--levels",       count,          "--seed",      seed,
                                          "--prefs",        base + ".prefs"};
            if (i > 0) args.insert(args.end(), {"--trace", base + ".jsonl"});
            children.push_back(ProcessRun::Start(args, base + ".out"));
        }
        for (std::size_t i = 0; i < runs.size(); ++i) {
            const std::string base = (dir / ("seed" + std::to_string(SEEDS[i]))).string();
            runs[i].status = ProcessRun::Wait(children[i]);
            std::ifstream out(base + ".out");
            runs[i].output.assign(std::istreambuf_iterator<char>(out), {});
            runs[i].Read();
            std::ifstream trace(base + ".jsonl");
            for (std::string line; std::getline(trace, line);) runs[i].trace.push_back(json::parse(line));
        }
        return runs;
    }

    fs::path dir;
};

// Rows of the level table in docs/LEVELS.md: the cells of each row whose
// first cell is a level number.
std::map<int, std::vector<std::string>> DocRows(const std::string& text) {
    std::map<int, std::vector<std::string>> rows;
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);) {
        if (line.size() < 2 || line[0] != '|' || !std::isdigit(static_cast<unsigned char>(line[2]))) continue;
        std::vector<std::string> cells;
        std::istringstream parts(line.substr(1));
        for (std::string cell; std::getline(parts, cell, '|');) {
            cell.erase(0, cell.find_first_not_of(' '));
            cell.erase(cell.find_last_not_of(' ') + 1);
            cells.push_back(cell);
        }
        rows[std::stoi(cells[0])] = cells;
    }
    return rows;
}

// The table as the levels and the runs make it, keeping the lessons of `old`.
std::string Doc(const std::vector<BotRun>& runs, const std::map<int, std::vector<std::string>>& old) {
    std::string text =
        "# Levels\n\n"
        "The levels of `assets/levels`, in play order. *Bot* is how many knives\n"
        "the built-in player threw to clear the level at its first try, with the\n"
        "seeds 1, 2 and 3; *Flight* is the level's knife duration (a knife that\n"
        "passes no gate is followed by the next half a second after it stops).\n\n"
        "`tests/app/ShippedLevelsTest.cpp` checks this table against the level\n"
        "files and the bot's play; after changing a level, run that test with\n"
        "`KNIFELINE_WRITE_LEVELS_DOC=1` to write the figures again (the last\n"
        "column is kept, and a new level's lesson is left for you to write).\n\n"
        "| Level | Knives | Flight | Bot (seeds 1, 2, 3) | Objects | What it teaches |\n"
        "|---|---|---|---|---|---|\n";
    for (std::size_t i = 0; i < GameLevels().size(); ++i) {
        const int number = static_cast<int>(i) + 1;
        std::string used;
        for (const BotRun& run : runs) {
            const auto found = run.plays.find(number);
            if (!used.empty()) used += ", ";
            used += found == run.plays.end() || found->second.empty() ? "-" : std::to_string(found->second[0].knives);
        }
        const auto lesson = old.find(number);
        text += "| " + std::to_string(number) + " | " + std::to_string(GameLevels()[i].knifeCount) + " | " +
            Seconds(GameLevels()[i].knifeDuration) + " | " + used + " | " + Kinds(GameLevels()[i]) + " | " +
            (lesson != old.end() && lesson->second.size() > 5 ? lesson->second[5] : "") + " |\n";
    }
    return text;
}

} // namespace

TEST_F(ShippedLevels, ThereAreFortyOrMoreAndTheirFlightsAreShort) {
    ASSERT_GE(GameLevels().size(), 40u);
    for (const LevelData& level : GameLevels()) {
        EXPECT_LE(level.knifeDuration + Knife::LINGER, HAND_OVER) << level.name;
        EXPECT_LE(CycleFrames(level), LONGEST_CYCLE_FRAMES) << level.name << ": its sliding walls' joint cycle";
    }
}

TEST_F(ShippedLevels, TheBotClearsEachAtItsFirstTryWithinItsStockAndTheDocTellsIt) {
    const std::vector<BotRun> runs = PlayAll();
    const int count = static_cast<int>(GameLevels().size());
    // The last third: the last ceil(count / 3) levels.
    const int firstTight = count - (count + 2) / 3 + 1;
    for (std::size_t r = 0; r < runs.size(); ++r) {
        const BotRun& run = runs[r];
        SCOPED_TRACE("seed " + std::to_string(SEEDS[r]));
        ASSERT_EQ(run.status, 0) << run.output;
        EXPECT_NE(run.output.find("Bot: " + std::to_string(count) + " levels played, " + std::to_string(count) +
                                  " cleared, 0 failed"),
                  std::string::npos)
            << run.output;
        for (int number = 1; number <= count; ++number) {
            const auto found = run.plays.find(number);
            ASSERT_NE(found, run.plays.end()) << "level " << number;
            ASSERT_EQ(found->second.size(), 1u) << "level " << number << " took more than one try";
            EXPECT_TRUE(found->second[0].cleared) << "level " << number;
            EXPECT_LE(found->second[0].knives, GameLevels()[number - 1].knifeCount) << "level " << number;
        }
        // Every throw was sure of its targets: a little off in aim or moment
        // would have broken the same.
        ASSERT_FALSE(run.clearances.empty());
        EXPECT_GE(*std::min_element(run.clearances.begin(), run.clearances.end()), 1.0);
    }
    for (int number = firstTight; number <= count; ++number) {
        double share = 0;
        for (const BotRun& run : runs)
            share += double(run.plays.at(number)[0].knives) / GameLevels()[number - 1].knifeCount / double(runs.size());
        EXPECT_GE(share, TIGHT_SHARE) << "level " << number << " leaves too many knives over";
    }

    const std::string docPath = SourcePath(DOC);
    std::ifstream in(docPath);
    const std::string written((std::istreambuf_iterator<char>(in)), {});
    const std::string expected = Doc(runs, DocRows(written));
    if (std::getenv("KNIFELINE_WRITE_LEVELS_DOC") && written != expected) std::ofstream(docPath) << expected;
    EXPECT_EQ(written, expected) << DOC << " is out of date; KNIFELINE_WRITE_LEVELS_DOC=1 writes it again";
    for (const auto& [number, cells] : DocRows(expected))
        EXPECT_TRUE(cells.size() > 5 && !cells[5].empty()) << "level " << number << " has no lesson in " << DOC;
}

TEST_F(ShippedLevels, AKnifeThatPassesNoGateHandsOverWithinTwoAndAHalfSeconds) {
    const std::vector<BotRun> runs = PlayAll();
    int quick = 0, throws = 0;
    for (const BotRun& run : runs) {
        // From each throw to the next knife taken into the hand, in the same level.
        const json* thrown = nullptr;
        bool gate = false;
        for (const json& r : run.trace) {
            const std::string kind = r["kind"], name = r.value("name", "");
            if (kind == "sound" && name == "KnifeSwing") {
                thrown = &r;
                gate = false;
            } else if (kind == "sound" && name == "Pok") {
                gate = true;
            } else if (kind == "level") {
                thrown = nullptr;
            } else if (kind == "sound" && name == "KnifeSlicingFinish" && thrown) {
                const double wait = r["time"].get<double>() - (*thrown)["time"].get<double>();
                ++throws;
                quick += wait <= HAND_OVER;
                if (!gate) {
                    EXPECT_LE(wait, HAND_OVER) << "a throw at " << (*thrown)["time"];
                }
                thrown = nullptr;
            }
        }
    }
    ASSERT_GT(throws, 0) << "the traced runs threw nothing";
    EXPECT_GT(quick * 3, throws * 2) << quick << " of " << throws << " throws handed over within 2.5 s";
}

namespace {

class StraightThrows : public WorldFixture, public ::testing::WithParamInterface<int> {
protected:
    // A fresh world whose random source gives the level's apples other turns.
    void Reseed(unsigned seed) {
        engine::WorldOptions options;
        options.seed = seed;
        NewWorld(std::move(options));
    }
};

} // namespace

TEST_P(StraightThrows, NeverBreakEveryTarget) {
    const LevelData& level = GameLevels().at(static_cast<std::size_t>(GetParam() - 1));
    const int frames = CycleFrames(level);
    ASSERT_LE(frames, LONGEST_CYCLE_FRAMES);
    for (unsigned seed : SEEDS) {
        Reseed(seed);
        ThrowRange range(level);
        // One straight knife on every frame of the walls' cycle: whatever the
        // moment of each throw, some target is never reached.
        for (int f = 0; f < frames; ++f) {
            range.Throw(0);
            range.Frames(1);
        }
        range.Settle();
        std::uint64_t reached = 0;
        for (int i = 0; i < frames; ++i) reached |= range.Hits(i);
        const std::uint64_t all = (std::uint64_t{1} << range.targets) - 1;
        EXPECT_NE(reached, all) << level.name << ", seed " << seed << ": straight throws reach every target";
    }
}

INSTANTIATE_TEST_SUITE_P(FromTheSixthLevel, StraightThrows, ::testing::ValuesIn(GameLevelNumbers(FIRST_AIMED_LEVEL)),
                         [](const ::testing::TestParamInfo<int>& level) {
                             return "Level" + std::to_string(level.param);
                         });
