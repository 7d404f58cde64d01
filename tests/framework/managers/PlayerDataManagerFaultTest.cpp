// The player data manager when the disk fills up or the data folder goes away
// during play: each failed save is one error line, the game keeps running with
// its live record, and the first save that can succeed again stores it.
#include "framework/managers/PlayerDataManager.h"

#include <cerrno>
#include <csignal>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <sys/resource.h>

#include "engine/core/GameObject.h"
#include "engine/input/InputEvent.h"
#include "support/GameSceneFixture.h"

using Frameworks::Managers::PlayerDataManager;
namespace fs = std::filesystem;

namespace {

const std::string SAVE_FAILED = "[PlayerDataManager] Player Data Save Failed ,";
const std::string SAVED = "[PlayerDataManager] Player Data Saved.";

// Files of this process may not grow past a few bytes while it lives: writes fail
// with EFBIG, as they would with ENOSPC on a full disk.
class FileSizeLimit {
public:
    FileSizeLimit() {
        ::getrlimit(RLIMIT_FSIZE, &_before);
        _handler = std::signal(SIGXFSZ, SIG_IGN);
        rlimit small = _before;
        small.rlim_cur = 16;
        ::setrlimit(RLIMIT_FSIZE, &small);
    }
    ~FileSizeLimit() {
        ::setrlimit(RLIMIT_FSIZE, &_before);
        std::signal(SIGXFSZ, _handler);
    }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

private:
    rlimit _before{};
    void (*_handler)(int) = nullptr;
};

class PlayerDataManagerFaultTest : public GameSceneFixture {
protected:
    PlayerDataManager* StartManager() {
        auto* manager = engine::GameObject::Create("PlayerDataManager")->AddComponent<PlayerDataManager>();
        Frames(1);
        return manager;
    }
    void LoseFocus() {
        engine::InputEvent focusOut;
        focusOut.type = engine::InputEvent::Type::FocusOut;
        world->PushEvent(focusOut);
        Frames(1);
    }
    std::vector<std::string> SaveFailures() const {
        std::vector<std::string> out;
        for (const auto& line : errors)
            if (line.rfind(SAVE_FAILED, 0) == 0) out.push_back(line);
        return out;
    }
};

} // namespace

TEST_F(PlayerDataManagerFaultTest, FullDiskIsLoggedOncePerSaveAndTheGameGoesOn) {
    PlayerDataManager* manager = StartManager();
    manager->playerData()->bestScore = 10;
    manager->SavePlayerData();
    ASSERT_NE(StoredRecord().find(R"("bestScore":10)"), std::string::npos);

    manager->playerData()->bestScore = 42;
    errors.clear();
    infos.clear();
    {
        FileSizeLimit full;
        manager->SavePlayerData();
        LoseFocus();
        Frames(10);
    }
    const std::vector<std::string> failures = SaveFailures();
    ASSERT_EQ(failures.size(), 2u) << "one line for the explicit save, one for the focus loss";
    for (const auto& line : failures) EXPECT_NE(line.find(std::strerror(EFBIG)), std::string::npos) << line;
    EXPECT_FALSE(Logged(SAVED));
    EXPECT_EQ(manager->playerData()->bestScore, 42) << "the live record is kept";
    EXPECT_NE(StoredRecord().find(R"("bestScore":10)"), std::string::npos) << "the last good save stays on disk";

    errors.clear();
    manager->SavePlayerData();
    EXPECT_TRUE(errors.empty()) << errors.front();
    EXPECT_NE(StoredRecord().find(R"("bestScore":42)"), std::string::npos) << StoredRecord();
}

TEST_F(PlayerDataManagerFaultTest, DataFolderGoneDuringPlayIsLoggedAndRecovered) {
    PlayerDataManager* manager = StartManager();
    manager->SavePlayerData();
    // The data folder is replaced by a regular file, which stops root as well as anyone else.
    fs::remove_all(dir);
    std::ofstream(dir) << "not a folder";
    manager->playerData()->level = 7;
    errors.clear();

    manager->SavePlayerData();
    Frames(5);

    ASSERT_EQ(SaveFailures().size(), 1u);
    EXPECT_NE(SaveFailures()[0].find(std::strerror(ENOTDIR)), std::string::npos) << SaveFailures()[0];
    EXPECT_EQ(manager->playerData()->level, 7);

    fs::remove(dir);
    fs::create_directories(dir);
    errors.clear();
    manager->SavePlayerData();
    EXPECT_TRUE(errors.empty()) << errors.front();
    EXPECT_NE(StoredRecord().find(R"("level":7)"), std::string::npos) << StoredRecord();
}
