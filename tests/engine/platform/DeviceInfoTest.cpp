/*
 * Checks the device description in two ways. The parsing functions are fed fixed environment
 * values and system text, so their results do not depend on the machine running the test. Detect
 * reads the real host, so only loose bounds can be asserted on what it returns.
 */
#include "engine/platform/DeviceInfo.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

using engine::DeviceInfo;

TEST(DeviceInfoTest, DefaultsAreSettings) {
    DeviceInfo info;
    EXPECT_EQ(info.PackageIdentifier(), "com.knifeline.game");
    EXPECT_FALSE(info.VersionText().empty());
    EXPECT_EQ(info.GraphicsDeviceName(), "headless");
    info.SetProcessorFrequencyMhz(1600);
    info.SetVersionText("1.1");
    EXPECT_EQ(info.ProcessorFrequencyMhz(), 1600);
    EXPECT_EQ(info.VersionText(), "1.1");
}

TEST(DeviceInfoTest, LanguageFollowsTheLocaleVariablesInOrder) {
    struct Case {
        std::map<std::string, std::string> environment;
        std::string expected;
    };
    // LC_ALL wins over LC_MESSAGES, which wins over LANG. An empty LC_ALL counts as unset, so the
    // fourth case falls through to fr_FR.
    const std::vector<Case> cases = {
        {{{"LANG", "ko_KR.UTF-8"}}, "ko_KR.UTF-8"},
        {{{"LANG", "en_US.UTF-8"}, {"LC_MESSAGES", "ja_JP.UTF-8"}}, "ja_JP.UTF-8"},
        {{{"LANG", "en_US.UTF-8"}, {"LC_MESSAGES", "ja_JP"}, {"LC_ALL", "zh_TW.UTF-8"}}, "zh_TW.UTF-8"},
        {{{"LANG", "fr_FR"}, {"LC_ALL", ""}}, "fr_FR"},
        {{}, ""},
    };
    for (const Case& c : cases) {
        // Behaves like getenv, with null for an unset name. The returned pointer belongs to the
        // case's map, which outlives the call.
        auto lookup = [&](const char* name) -> const char* {
            auto it = c.environment.find(name);
            return it == c.environment.end() ? nullptr : it->second.c_str();
        };
        EXPECT_EQ(DeviceInfo::LanguageFromEnvironment(lookup), c.expected);
    }
}

TEST(DeviceInfoTest, ReadsTheProcessorFromSystemText) {
    const std::string x86 =
        "processor\t: 0\nvendor_id\t: AuthenticAMD\nmodel name\t: AMD Ryzen 7\ncpu MHz\t\t: 2445.614\n";
    const std::string arm = "processor\t: 0\nBogoMIPS\t: 38.40\nCPU implementer\t: 0x41\n\nHardware\t: BCM2835\n";
    // 2445.614 is rounded to the nearest whole number; cutting off the fraction would give 2445.
    EXPECT_EQ(DeviceInfo::FrequencyFromCpuInfo(x86), 2446);
    EXPECT_EQ(DeviceInfo::TypeFromCpuInfo(x86), "AMD Ryzen 7");
    // This text has no "cpu MHz" line, and the BogoMIPS figure is not taken in its place. The type
    // comes from the Hardware line, since "model name" is absent too.
    EXPECT_EQ(DeviceInfo::FrequencyFromCpuInfo(arm), 0);
    EXPECT_EQ(DeviceInfo::TypeFromCpuInfo(arm), "BCM2835");
    // Number parsers such as strtod accept "nan", so it has to be turned into 0 explicitly.
    EXPECT_EQ(DeviceInfo::FrequencyFromCpuInfo("cpu MHz : nan\n"), 0);
    EXPECT_EQ(DeviceInfo::FrequencyFromKhzText("1800000\n"), 1800);
    EXPECT_EQ(DeviceInfo::FrequencyFromKhzText("fast"), 0);
    EXPECT_EQ(DeviceInfo::FrequencyFromKhzText(""), 0);
}

TEST(DeviceInfoTest, DetectGivesUsableValues) {
    DeviceInfo info = DeviceInfo::Detect();
    EXPECT_GE(info.ProcessorCount(), 1);
    EXPECT_GE(info.ProcessorFrequencyMhz(), 0);
    EXPECT_FALSE(info.ProcessorType().empty());
}
