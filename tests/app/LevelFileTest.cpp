/*
 * Checks how level files are read, first one text at a time through LevelFile::Parse, then a whole
 * folder through LevelCatalog::LoadFolder. Parse takes the text and a file name, which it uses to
 * begin its error messages, and gives back either a level or one message naming the field and the
 * reason. LoadFolder gives back the good levels together with a list of errors, and fails as a
 * whole only when no level can be read. The folder tests build their own temporary folders and
 * remove them; the last test reads the levels shipped with the game.
 */
#include <gtest/gtest.h>
#include <filesystem>
#include <fstream>
#include <cstdio>
#include <set>
#include <string>
#include <vector>
#include "app/LevelCatalog.h"
#include "app/LevelFile.h"

namespace fs = std::filesystem;

TEST(LevelFile, ReadsEveryFieldWithDefaults) {
    // The Apple leaves out all optional fields and the Obstacle sets them, so one text covers both
    // present and absent values.
    auto r = LevelFile::Parse(R"({
      "knifeCount": 3, "knifeDuration": 2.5,
      "objects": [
        { "type": "Apple", "position": [0, 1.5, 12] },
        { "type": "Obstacle", "position": [4, 1.5, 9], "rotation": [0, 40, 0], "size": [5, 2, 0.5],
          "moving": true, "movingOffset": 3, "movingDuration": 2 }
      ]})",
                              "07.json");
    ASSERT_TRUE(r) << r.Error();
    const LevelData& l = r.Value();
    EXPECT_EQ(l.knifeCount, 3);
    EXPECT_FLOAT_EQ(l.knifeDuration, 2.5f);
    ASSERT_EQ(l.objects.size(), 2u);
    EXPECT_EQ(l.objects[0].type, "Apple");
    EXPECT_EQ(l.objects[0].position, (engine::Vector3{0, 1.5f, 12}));
    // A size is optional and stays unset when the file gives none, so it has to be tested before
    // it is dereferenced.
    EXPECT_FALSE(l.objects[0].size);
    EXPECT_TRUE(l.objects[1].moving);
    EXPECT_EQ(*l.objects[1].size, (engine::Vector3{5, 2, 0.5f}));
    // Only the required parts are given here, so the knife count and duration must come from the
    // defaults, 100 and 4.
    auto defaults = LevelFile::Parse(R"({"objects": [{"type": "Carrot", "position": [0, 1.5, 8]}]})", "x.json");
    ASSERT_TRUE(defaults);
    EXPECT_EQ(defaults.Value().knifeCount, 100);
    EXPECT_FLOAT_EQ(defaults.Value().knifeDuration, 4);
}

// A message reads as file name, path of the field, then reason, as in "bad.json: objects[0].type:
// must be a string". The path "(file)" stands for the text as a whole.
TEST(LevelFile, BrokenFilesAreRefusedWithFieldAndReason) {
    struct Case {
        const char* text;
        const char* expected; // a part of the message
    };
    // Several texts break two rules at once, which fixes the order of the checks. A knifeCount of
    // -1 beside an empty objects list must be reported as knifeCount, not as a missing target. A
    // movingDuration of -2 is refused even on an obstacle that does not move.
    const Case cases[] = {
        {"", "bad.json: (file):"},
        {"[1,2]", "(file): must be a JSON object"},
        {"{\"knifeCount\": 3}", "objects: is missing"},
        {"{\"objects\": {}}", "objects: must be an array"},
        {"{\"knifeCount\": \"3\", \"objects\": []}", "knifeCount: must be a whole number"},
        {"{\"knifeCount\": -1, \"objects\": []}", "knifeCount: must be from 0 to 1000"},
        {"{\"knifeCount\": 1e9, \"objects\": []}", "knifeCount"},
        {"{\"knifeDuration\": 0, \"objects\": []}", "knifeDuration: must be at least 0.05 and at most 60 seconds"},
        {"{\"knifeDuration\": 0.049, \"objects\": []}", "knifeDuration: must be at least 0.05"},
        {"{\"knifeDuration\": 60.5, \"objects\": []}", "knifeDuration: must be at least 0.05 and at most 60"},
        {"{\"objects\": []}", "objects: no target"},
        {"{\"objects\": [{\"type\": \"Obstacle\", \"position\": [0,0,9]}, {\"type\": \"CoinItem\", "
         "\"position\": [0,0,5]}]}",
         "objects: no target"},
        {"{\"objects\": [3]}", "objects[0]: must be an object"},
        {"{\"objects\": [{\"position\": [0,0,0]}]}", "objects[0].type: must be a string"},
        {"{\"objects\": [{\"type\": \"Banana\", \"position\": [0,0,0]}]}", "objects[0].type: unknown type \"Banana\""},
        {"{\"objects\": [{\"type\": \"Apple\"}]}", "objects[0].position: is missing"},
        {"{\"objects\": [{\"type\": \"Apple\", \"position\": [0,0]}]}",
         "objects[0].position: must be an array of three numbers"},
        {"{\"objects\": [{\"type\": \"Apple\", \"position\": [0,1e30,0]}]}", "within 1000"},
        {"{\"objects\": [{\"type\": \"Apple\", \"position\": [0,0,0], \"size\": [1,1,1]}]}",
         "objects[0].size: a Apple has no size"},
        {"{\"objects\": [{\"type\": \"Goal\", \"position\": [0,0,0], \"size\": [1,0,1]}]}", "greater than 0"},
        {"{\"objects\": [{\"type\": \"Apple\", \"position\": [0,0,0], \"moving\": true}]}", "only an Obstacle moves"},
        {"{\"objects\": [{\"type\": \"Obstacle\", \"position\": [0,0,0], \"moving\": true, \"movingDuration\": 0}]}",
         "objects[0].movingDuration: must be at least 0.05 seconds"},
        // Next to no time a sweep: the obstacle's loop would spin the game on its first frame.
        {"{\"objects\": [{\"type\": \"Obstacle\", \"position\": [0,0,0], \"moving\": true, \"movingDuration\": "
         "1e-20}]}",
         "objects[0].movingDuration: must be at least 0.05 seconds"},
        {"{\"objects\": [{\"type\": \"Apple\", \"position\": [0,0,9]}, {\"type\": \"Obstacle\", \"position\": "
         "[0,0,0], \"movingDuration\": -2}]}",
         "objects[1].movingDuration: must be at least 0.05 seconds"},
        {"{\"objects\": [{\"type\": \"Obstacle\", \"position\": [0,0,0], \"moving\": 1}]}",
         "moving: must be true or false"},
    };
    for (const Case& c : cases) {
        auto r = LevelFile::Parse(c.text, "bad.json");
        // Must stop on an accepted text, because Error() below is only meaningful for a failed
        // result.
        ASSERT_FALSE(r) << c.text;
        EXPECT_NE(r.Error().find(c.expected), std::string::npos) << c.text << " -> " << r.Error();
        // rfind with position 0 can match only at the very start, so this tests that the message
        // begins with the file name.
        EXPECT_EQ(r.Error().rfind("bad.json: ", 0), 0u) << r.Error();
    }
}

// The lower limit itself belongs to the allowed range. As a float 0.05 is slightly above the
// double 0.05, so comparing a parsed double with a float limit would wrongly refuse this file.
TEST(LevelFile, TheShortestDurationsAreAccepted) {
    // The Apple is there because an Obstacle is no target, and a level without a target is
    // refused.
    auto r = LevelFile::Parse(R"({"knifeDuration": 0.05, "objects": [{"type": "Apple", "position": [0, 1.5, 9]},
        {"type": "Obstacle", "position": [0, 1.5, 5], "moving": true, "movingDuration": 0.05}]})",
                              "quick.json");
    ASSERT_TRUE(r) << r.Error();
    EXPECT_FLOAT_EQ(r.Value().knifeDuration, LevelFile::MIN_DURATION);
    EXPECT_FLOAT_EQ(r.Value().objects[1].movingDuration, LevelFile::MIN_DURATION);
}

TEST(LevelFile, HostileInputNeverCrashes) {
    // Brackets nested 100000 deep and never closed must come back as an ordinary error.
    std::string deep(100000, '[');
    EXPECT_FALSE(LevelFile::Parse(deep, "deep.json"));
    std::string many = "{\"objects\": [";
    // Each object is valid by itself and a comma goes before all but the first, so only the count
    // of 600 against the limit of 500 can be at fault.
    for (int i = 0; i < 600; ++i) many += std::string(i ? "," : "") + "{\"type\":\"Apple\",\"position\":[0,0,0]}";
    many += "]}";
    auto r = LevelFile::Parse(many, "many.json");
    ASSERT_FALSE(r);
    EXPECT_NE(r.Error().find("more than 500"), std::string::npos);
    // The bytes ff and fe never occur in valid UTF-8, so the type name cannot be read as text.
    EXPECT_FALSE(
        LevelFile::Parse(std::string("{\"objects\": [{\"type\": \"\xff\xfe\", \"position\": [0,0,0]}]}"), "utf.json"));
}

TEST(LevelCatalog, GoodFilesLoadInNameOrderAndBadOnesAreReported) {
    fs::path dir = fs::temp_directory_path() / ("knifeline-levels-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    auto write = [&](const char* name, const std::string& text) { std::ofstream(dir / name) << text; };
    // Written before 01.json, so that the order of writing is not the order expected back.
    write("02.json", R"({"knifeCount": 2, "objects": [{"type": "Apple", "position": [0, 1.5, 10]}]})");
    write("01.json", R"({"knifeCount": 1, "objects": [{"type": "SodaCan", "position": [0, 1.5, 10]}]})");
    write("03.json", "{ not json");
    write("04.json", "");
    // Ten bytes over the limit.
    write("05.json", std::string(LevelFile::MAX_BYTES + 10, ' '));
    write("notes.txt", "ignored");
    auto r = LevelCatalog::LoadFolder(dir.string());
    ASSERT_TRUE(r) << r.Error();
    ASSERT_EQ(r.Value().levels.size(), 2u);
    EXPECT_EQ(r.Value().levels[0].name, "01.json");
    EXPECT_EQ(r.Value().levels[1].knifeCount, 2);
    // One error each for 03, 04 and 05. The text file is passed over without an error because it
    // is no level file.
    ASSERT_EQ(r.Value().errors.size(), 3u);
    EXPECT_NE(r.Value().errors[0].find("03.json"), std::string::npos);
    // With both good levels gone the same folder turns from a success with errors into a failure,
    // whose message still names the bad files.
    fs::remove(dir / "01.json");
    fs::remove(dir / "02.json");
    auto none = LevelCatalog::LoadFolder(dir.string());
    ASSERT_FALSE(none);
    EXPECT_NE(none.Error().find("no readable level"), std::string::npos);
    EXPECT_NE(none.Error().find("04.json"), std::string::npos);
    fs::remove_all(dir);
    // A folder that does not exist is a failure too, not an empty catalog.
    EXPECT_FALSE(LevelCatalog::LoadFolder(dir.string()));
}

TEST(LevelCatalog, AFolderPastTheLimitPlaysItsFirstFilesInNameOrder) {
    fs::path dir = fs::temp_directory_path() / ("knifeline-many-levels-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    const std::size_t files = LevelCatalog::MAX_FILES + 7;
    // Written last first, so the folder's own listing order is unlikely to be the name order.
    for (std::size_t i = files; i >= 1; --i) {
        char name[16];
        // Padding to four digits makes name order the same as number order, so 0999 comes before
        // 1000. The longest name takes 10 of the 16 characters, its closing zero included.
        std::snprintf(name, sizeof name, "%04zu.json", i);
        std::ofstream(dir / name) << R"({"objects": [{"type": "Apple", "position": [0, 1.5, 10]}]})";
    }
    auto r = LevelCatalog::LoadFolder(dir.string());
    // Removed before the checks, since a failing ASSERT leaves the test at once and would leave
    // over a thousand files behind.
    fs::remove_all(dir);
    ASSERT_TRUE(r) << r.Error();
    ASSERT_EQ(r.Value().levels.size(), LevelCatalog::MAX_FILES);
    EXPECT_EQ(r.Value().levels.front().name, "0001.json");
    EXPECT_EQ(r.Value().levels.back().name, "1000.json");
    // Going past the limit is still a success: 1007 files give 1000 levels and a single error for
    // the 7 left out.
    EXPECT_EQ(r.Value().errors,
              std::vector<std::string>{"[LevelCatalog] Only the first 1000 of 1007 level files are read"});
}

TEST(LevelCatalog, TheShippedLevelsAllLoad) {
    auto r = LevelCatalog::LoadFolder(std::string(KNIFELINE_SOURCE_DIR) + "/assets/levels");
    ASSERT_TRUE(r) << r.Error();
    EXPECT_GE(r.Value().levels.size(), 40u);
    // The text after << is evaluated only when the check fails, so front() is not called on an
    // empty list.
    EXPECT_TRUE(r.Value().errors.empty()) << r.Value().errors.front();
    // A set keeps each type once, so its size is the number of different kinds used across the
    // shipped levels. A new kind of object needs both a level that uses it and a new number here.
    std::set<std::string> kinds;
    for (const auto& l : r.Value().levels)
        for (const auto& o : l.objects) kinds.insert(o.type);
    EXPECT_EQ(kinds.size(), 9u) << "every kind of object is used";
}
