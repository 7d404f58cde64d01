/*
 * Exercises timed input scripts, in which each line gives seconds, an event word and its
 * arguments. Parse yields either a script or an error message, so tests check the result before
 * reading its value or error. Tables of lines cover accepted syntax and the exact refusal texts,
 * with SCOPED_TRACE naming the row that fails. The remaining tests cover the size limits, the
 * playback position that PopDue advances and Rewind resets, and loading from a file.
 */
#include "engine/input/InputScript.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

#include <unistd.h>

using engine::InputEvent;
using engine::InputScript;
using Type = engine::InputEvent::Type;

TEST(InputScriptTest, ReadsEveryKindOfLine) {
    struct Case {
        std::string line;
        double time;
        Type type;
        float x, y;
        std::string target;
    };
    // Besides one row for each event word, the rows show that signs and exponents are read, that
    // tabs separate as spaces do, and that a trailing carriage return is dropped. A tap target
    // loses its outer spaces but keeps the double space inside "Continue  Button".
    const std::vector<Case> cases = {
        {"1.5 down 540 1170", 1.5, Type::Down, 540, 1170, ""},
        {"2 move -10.25 +3e2", 2, Type::Move, -10.25f, 300, ""},
        {"0 up", 0, Type::Up, 0, 0, ""},
        {"3 focus-out", 3, Type::FocusOut, 0, 0, ""},
        {"3.25 focus-in", 3.25, Type::FocusIn, 0, 0, ""},
        {"4 back", 4, Type::Back, 0, 0, ""},
        {"5 quit", 5, Type::Quit, 0, 0, ""},
        {"6 kill", 6, Type::Kill, 0, 0, ""},
        {"7 tap PlayButton", 7, Type::Tap, 0, 0, "PlayButton"},
        {"7 tap   Continue  Button  ", 7, Type::Tap, 0, 0, "Continue  Button"},
        {"  \t8\tdown\t1 2\r", 8, Type::Down, 1, 2, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        auto script = InputScript::Parse(c.line);
        ASSERT_TRUE(script) << script.Error();
        ASSERT_EQ(script.Value().Events().size(), 1u);
        const InputEvent& e = script.Value().Events()[0];
        EXPECT_DOUBLE_EQ(e.time, c.time);
        EXPECT_EQ(e.type, c.type);
        EXPECT_FLOAT_EQ(e.x, c.x);
        EXPECT_FLOAT_EQ(e.y, c.y);
        EXPECT_EQ(e.target, c.target);
    }
}

TEST(InputScriptTest, SkipsCommentsAndBlankLinesAndToleratesCrlf) {
    // The text opens with a UTF-8 byte order mark. It has to be skipped before the first line is
    // judged, or that line would not begin with '#' and would be refused.
    auto script =
        InputScript::Parse("\xEF\xBB\xBF# a throw\r\n\r\n   \r\n0.5 down 540 1000\r\n  # indented comment\r\n1 up\r\n");
    ASSERT_TRUE(script) << script.Error();
    ASSERT_EQ(script.Value().Events().size(), 2u);
    EXPECT_EQ(script.Value().Events()[1].type, Type::Up);
    // Empty text is a valid script with nothing to play, so it is finished from the start.
    EXPECT_TRUE(InputScript::Parse("").Value().Finished());
}

TEST(InputScriptTest, RefusesUnreadableLinesWithTheirNumber) {
    struct Case {
        std::string text;
        std::string error;
    };
    const std::vector<Case> cases = {
        {"# c\n\n1 down 5", "line 3: expected two numbers after 'down'"},
        {"1 move x 5", "line 1: expected two numbers after 'move'"},
        {"1 down 1 2 3", "line 1: unexpected '3' after the position"},
        {"1 down 1 1e39", "line 1: position after 'down' must be finite"},
        {"1 down nan 1", "line 1: position after 'down' must be finite"},
        {"0 up\n1 up now", "line 2: unexpected 'now' after 'up'"},
        {"1 tap", "line 1: expected an object name after 'tap'"},
        {"1 tap   \r", "line 1: expected an object name after 'tap'"},
        {"1 jump", "line 1: unknown event 'jump'"},
        {"1 DOWN 1 2", "line 1: unknown event 'DOWN'"},
        {"1", "line 1: expected an event after the seconds"},
        {"down 1 2", "line 1: expected seconds, got 'down'"},
        {"1s up", "line 1: expected seconds, got '1s'"},
        {"0x10 up", "line 1: expected seconds, got '0x10'"},
        {"-1 up", "line 1: seconds must not be negative, got '-1'"},
        {"inf up", "line 1: seconds must be finite, got 'inf'"},
        {"nan up", "line 1: seconds must be finite, got 'nan'"},
        {"86400.001 up", "line 1: seconds must be at most one day (86400), got '86400.001'"},
        {"1e308 focus-out", "line 1: seconds must be at most one day (86400), got '1e308'"},
        {"1e400 up", "line 1: expected seconds, got '1e400'"},
        {"1 focus out", "line 1: unknown event 'focus'"},
        {std::string("1 up\0", 5), "line 1: unknown event 'up?'"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        auto script = InputScript::Parse(c.text);
        ASSERT_FALSE(script);
        EXPECT_EQ(script.Error(), c.error);
    }
}

TEST(InputScriptTest, LongWordsInMessagesAreCutBetweenCharacters) {
    // Counts pieces, not bytes: 13 repeats of a three-byte letter make 39 bytes.
    auto repeat = [](std::string_view piece, int times) {
        std::string out;
        for (int i = 0; i < times; ++i) out += piece;
        return out;
    };
    struct Case {
        const char* name;
        std::string word;
        std::string quoted;
    };
    // Words longer than 40 bytes are cut there, then shortened back to the start of a character.
    // With 39 letters and a two-byte one, byte 40 falls inside the last character, so 39 remain;
    // 20 three-byte letters are 60 bytes, cut to 40 and then to 39, which is 13 letters. For 45
    // stray bytes the retreat stops after three, leaving 37.
    const std::vector<Case> cases = {
        {"forty bytes are shown whole", repeat("a", 40), repeat("a", 40)},
        {"two-byte letter ending on the limit", repeat("a", 38) + "\u00e9" + "b", repeat("a", 38) + "\u00e9..."},
        {"two-byte letter across the limit", repeat("a", 39) + "\u00e9", repeat("a", 39) + "..."},
        {"three-byte letters", repeat("\u9375", 20), repeat("\u9375", 13) + "..."},
        {"four-byte letter across the limit", repeat("a", 37) + "\U0001F5E1", repeat("a", 37) + "..."},
        {"Cyrillic ending on the limit", repeat("\u0436", 25), repeat("\u0436", 20) + "..."},
        // Not UTF-8 at all: at most three bytes are given back, so the word still shows.
        {"stray continuation bytes", repeat("\x80", 45), repeat("\x80", 37) + "..."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto script = InputScript::Parse("1 " + c.word);
        ASSERT_FALSE(script);
        EXPECT_EQ(script.Error(), "line 1: unknown event '" + c.quoted + "'");
    }
}

TEST(InputScriptTest, RefusesAbsurdSizes) {
    // One byte over the limit. The text is a single comment line and otherwise valid, so only the
    // size check can refuse it.
    auto huge = InputScript::Parse(std::string(InputScript::MAX_BYTES + 1, '#'));
    ASSERT_FALSE(huge);
    EXPECT_NE(huge.Error().find("too large"), std::string::npos) << huge.Error();

    auto longScript = InputScript::Parse(std::string(InputScript::MAX_LINES + 1, '\n'));
    ASSERT_FALSE(longScript);
    EXPECT_NE(longScript.Error().find("too long"), std::string::npos) << longScript.Error();
    // MAX_LINES - 1 line breaks followed by one event make exactly MAX_LINES lines, the largest
    // count that is accepted.
    EXPECT_TRUE(InputScript::Parse(std::string(InputScript::MAX_LINES - 1, '\n') + "1 up"));
}

TEST(InputScriptTest, PopDueHandsOutEachEventOnceInTimeOrder) {
    // Out of order in the file; equal times keep file order.
    auto parsed = InputScript::Parse("2 up\n1 down 10 20\n1 move 30 40\n1 tap A\n3 quit\n");
    ASSERT_TRUE(parsed) << parsed.Error();
    InputScript script = std::move(parsed.Value());

    std::vector<InputEvent> out;
    // Just short of the first events. The next call shows that the bound is inclusive: an event at
    // 1 is due at 1.0.
    script.PopDue(0.999, out);
    EXPECT_TRUE(out.empty());
    script.PopDue(1.0, out);
    ASSERT_EQ(out.size(), 3u);
    EXPECT_EQ(out[0].type, Type::Down);
    EXPECT_EQ(out[1].type, Type::Move);
    EXPECT_EQ(out[2].target, "A");
    // PopDue appends to the vector without clearing it, so an unchanged size of 3 means that
    // nothing new was handed out.
    script.PopDue(1.0, out);
    EXPECT_EQ(out.size(), 3u) << "nothing is returned twice";

    out.clear();
    script.PopDue(10, out);
    ASSERT_EQ(out.size(), 2u);
    EXPECT_EQ(out[0].type, Type::Up);
    EXPECT_EQ(out[1].type, Type::Quit);
    EXPECT_TRUE(script.Finished());

    script.Rewind();
    EXPECT_FALSE(script.Finished());
    out.clear();
    // After rewinding, the same three events at 1 second are due again, while the one at 2 is not.
    script.PopDue(1.5, out);
    EXPECT_EQ(out.size(), 3u);
}

TEST(InputScriptTest, LoadNamesTheFile) {
    // The process id keeps test runs that go on at the same time from using each other's file.
    auto path =
        (std::filesystem::temp_directory_path() / ("knifeline-script-" + std::to_string(::getpid()) + ".txt")).string();
    // The stream is a temporary that closes at the end of this statement, so the text is on disk
    // before Load reads it.
    std::ofstream(path) << "0 down 1 2\n0.5 up\n1 wave\n";
    auto script = InputScript::Load(path);
    // Removed before the first assertion, so a failure leaves no file behind; the same path then
    // serves as the missing file below.
    std::filesystem::remove(path);
    ASSERT_FALSE(script);
    EXPECT_EQ(script.Error(), path + ": line 3: unknown event 'wave'");

    auto missing = InputScript::Load(path);
    ASSERT_FALSE(missing);
    EXPECT_NE(missing.Error().find("No such file"), std::string::npos) << missing.Error();
}
