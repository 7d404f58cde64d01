/*
 * Checks which addresses an AddressOpener accepts and how it passes them on. The first test
 * compares refusals by reason and the record of accepted addresses; the launch tests write small
 * programs into a temporary folder and have them started for real; the last one puts a callback in
 * the program's place. An address has to pass the same check before a callback sees it.
 */
#include "engine/platform/AddressOpener.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include <unistd.h>

#include "engine/platform/TextFile.h"

using engine::AddressOpener;
namespace fs = std::filesystem;

TEST(AddressOpenerTest, OpensOnlyWebAddresses) {
    const std::vector<std::string> accepted = {
        "https://example.com", "http://example.com/page?q=1#top", "HTTPS://EXAMPLE.COM",
        "http://x; rm -rf",    "https://host/$(reboot)`id`",
    };
    // The second string need only occur somewhere in the error, so the wording around it may
    // change. The long address exceeds the limit by the 20 characters of its prefix, and the last
    // one fails because a leading space is not trimmed.
    const std::vector<std::pair<std::string, std::string>> refused = {
        {"file:///etc/passwd", "not http or https (file:)"},
        {"javascript:alert(1)", "not http or https (javascript:)"},
        {"market://details?id=com.knifeline.game", "not http or https (market:)"},
        {"example.com", "not http or https"},
        {"", "empty address"},
        {"http://", "without a host"},
        {"https:///path", "without a host"},
        {"https://example.com/\nsecond line", "control characters"},
        {"https://example.com/" + std::string(AddressOpener::MAX_ADDRESS_LENGTH, 'a'), "characters"},
        {" https://example.com", "not http or https"},
    };
    AddressOpener opener;
    for (const std::string& address : accepted) {
        auto opened = opener.Open(address);
        EXPECT_TRUE(opened) << address << ": " << opened.Error();
    }
    for (const auto& [address, reason] : refused) {
        auto opened = opener.Open(address);
        ASSERT_FALSE(opened) << address;
        EXPECT_NE(opened.Error().find(reason), std::string::npos) << opened.Error();
    }
    EXPECT_EQ(opener.Opened(), accepted) << "refused addresses are not recorded";
}

class AddressOpenerLaunchTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test processes running side by side out of each other's folder; ids
        // are reused, so leftovers are removed first.
        folder = fs::temp_directory_path() / ("knifeline-opener-" + std::to_string(::getpid()));
        fs::remove_all(folder);
        fs::create_directories(folder);
    }
    void TearDown() override { fs::remove_all(folder); }

    // The temporary stream closes at the end of its statement, so the text is on file before the
    // program is started; Linux refuses to execute a file still open for writing. The permissions
    // add the execute bit.
    std::string WriteProgram(const std::string& name, const std::string& text) {
        std::string path = (folder / name).string();
        std::ofstream(path) << text;
        fs::permissions(path, fs::perms::owner_all);
        return path;
    }

    fs::path folder;
};

TEST_F(AddressOpenerLaunchTest, HandsTheAddressOverAsOneArgumentWithoutAShell) {
    const std::string out = (folder / "argv.txt").string();
    const std::string marker = (folder / "injected").string();
    // The stand-in opener writes its argument count and first argument; a shell would have run the touch.
    AddressOpener opener(AddressOpener::Mode::Launch);
    opener.SetProgram(WriteProgram("opener", "#!/bin/sh\nprintf '%s|%s' \"$#\" \"$1\" > '" + out + "'\n"));
    const std::string address = "http://x; touch '" + marker + "' #";
    auto opened = opener.Open(address);
    ASSERT_TRUE(opened) << opened.Error();

    // The opener runs detached, so its output is waited for.
    std::string seen;
    // Waits up to 500 times 10 ms, about five seconds. The full output is two characters longer
    // than the address because of the leading "1|", so a missing or empty file keeps the loop
    // going.
    for (int i = 0; i < 500 && seen.size() <= address.size(); ++i) {
        auto text = engine::TextFile::Read(out, 1 << 16);
        if (text) seen = text.Value();
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    EXPECT_EQ(seen, "1|" + address);
    EXPECT_FALSE(fs::exists(marker));
}

TEST_F(AddressOpenerLaunchTest, ReportsAProgramThatCannotStart) {
    AddressOpener opener(AddressOpener::Mode::Launch);
    opener.SetProgram((folder / "missing").string());
    auto missing = opener.Open("https://example.com");
    ASSERT_FALSE(missing);
    EXPECT_NE(missing.Error().find("not found"), std::string::npos) << missing.Error();

    // This file exists and is executable, so the failure comes only from the attempt to run it,
    // and that error must still reach the caller.
    opener.SetProgram(WriteProgram("garbage",
                                   "\x7f"
                                   "not a program"));
    auto garbage = opener.Open("https://example.com");
    ASSERT_FALSE(garbage);
    EXPECT_NE(garbage.Error().find("Exec format error"), std::string::npos) << garbage.Error();

    opener.SetProgram("knifeline-no-such-opener");
    EXPECT_FALSE(opener.Open("https://example.com"));
}

TEST(AddressOpenerLauncherTest, ALauncherOpensAcceptedAddressesInsteadOfTheProgram) {
    AddressOpener opener(AddressOpener::Mode::Launch);
    // With a program that cannot start, a successful Open can only have come from the launcher.
    opener.SetProgram("/nonexistent/opener");
    std::vector<std::string> launched;
    opener.SetLauncher([&launched](const std::string& address) {
        launched.push_back(address);
        return address.find("refuse") == std::string::npos ? engine::Result<void>::Ok()
                                                           : engine::Result<void>::Fail("blocked by the browser");
    });
    EXPECT_TRUE(opener.Open("https://example.com/a"));
    EXPECT_FALSE(opener.Open("javascript:alert(1)"));
    const auto blocked = opener.Open("https://example.com/refuse");
    ASSERT_FALSE(blocked);
    EXPECT_EQ(blocked.Error(), "blocked by the browser");
    // The refused javascript address never reached the launcher, while the blocked one did and had
    // its error returned unchanged.
    EXPECT_EQ(launched, (std::vector<std::string>{"https://example.com/a", "https://example.com/refuse"}));
    // Record mode starts nothing, launcher or not.
    opener.SetMode(AddressOpener::Mode::Record);
    EXPECT_TRUE(opener.Open("https://example.com/b"));
    EXPECT_EQ(launched.size(), 2u);
}
