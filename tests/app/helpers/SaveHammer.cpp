// Saves the player record over and over into the preference store at argv[1]
// until it is killed: each round bumps bestScore, saves, and only then prints
// the new count on its own line, so every printed number is a completed save.
// Exits 3 when the store or the record it starts from does not load cleanly,
// 4 when a save fails.
#include <cstdio>
#include <cstdlib>
#include <string>

#include <signal.h>
#include <sys/prctl.h>
#include <unistd.h>

#include "engine/platform/JsonReader.h"
#include "engine/platform/PreferenceStore.h"
#include "framework/managers/PlayerData.h"
#include "framework/managers/PlayerDataManager.h"

using Frameworks::Managers::PlayerData;
using Frameworks::Managers::PlayerDataManager;

namespace {

// Large enough that one save takes several writes and a kill can land inside one.
constexpr std::size_t PADDING_BYTES = 48 * 1024;

int Fail(int status, const std::string& message) {
    std::fprintf(stderr, "SaveHammer: %s\n", message.c_str());
    return status;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) return Fail(2, "usage: SaveHammer PREFS_PATH");
    // Never outlive the test that started us.
    ::prctl(PR_SET_PDEATHSIG, SIGKILL);

    engine::PreferenceStore store(argv[1]);
    if (engine::Result<void> loaded = store.Load(); !loaded) return Fail(3, "load failed: " + loaded.Error());
    if (!store.Warning().empty()) return Fail(3, "main file unusable: " + store.Warning());

    PlayerData record;
    if (store.HasKey(PlayerDataManager::STORE_KEY)) {
        auto parsed =
            engine::JsonReader::Parse(store.GetString(PlayerDataManager::STORE_KEY),
                                      {PlayerDataManager::MAX_RECORD_BYTES, PlayerDataManager::MAX_RECORD_DEPTH});
        if (!parsed) return Fail(3, "stored record does not parse: " + parsed.Error());
        if (auto read = record.ReadFields(parsed.Value()); !read)
            return Fail(3, "stored record refused: " + read.Error());
    }

    for (;;) {
        ++record.bestScore;
        record.level = record.bestScore;
        record.lastPlayedDate = "save " + std::to_string(record.bestScore);
        store.SetString(PlayerDataManager::STORE_KEY, record.ToJson());
        store.SetString("padding", std::string(PADDING_BYTES, static_cast<char>('a' + record.bestScore % 26)));
        if (engine::Result<void> saved = store.Save(); !saved) return Fail(4, "save failed: " + saved.Error());
        const std::string line = std::to_string(record.bestScore) + "\n";
        // Unbuffered, so the parent sees the line as soon as the save is complete.
        if (::write(STDOUT_FILENO, line.data(), line.size()) != static_cast<ssize_t>(line.size()))
            return Fail(5, "cannot report the save");
    }
}
