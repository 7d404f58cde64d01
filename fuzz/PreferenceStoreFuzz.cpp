// Fuzz entry point for the preference store's file. The first byte picks where
// the rest goes (main file, backup, or both, with the main file missing or
// damaged); Load must agree with a plain JSON reading of the file it used, and
// after Save a second Load must give the same values with no warning.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "engine/platform/PreferenceStore.h"
#include "fuzz/FuzzSupport.h"

using engine::PreferenceStore;
namespace fs = std::filesystem;

namespace {

using Values = std::map<std::string, std::string>;

// One folder per process, on a memory file system when there is one: Save syncs to disk every time.
// Never destroyed, so the exit handler that removes the folder can still read its name.
const fs::path& Folder() {
    static const fs::path* folder = [] {
        fs::path base = fs::is_directory("/dev/shm") ? fs::path("/dev/shm") : fs::temp_directory_path();
        std::string name = (base / "knifeline-fuzz-prefs-XXXXXX").string();
        if (!::mkdtemp(name.data())) std::abort();
        auto* made = new fs::path(name);
        std::atexit([] {
            std::error_code ignored;
            fs::remove_all(Folder(), ignored);
        });
        return made;
    }();
    return *folder;
}

void Write(const fs::path& file, std::string_view bytes) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    fuzz::Check(static_cast<bool>(out), "cannot write the fuzz input file");
}

// What a file holds by plain reading: an object of strings, else nothing.
bool ReadPlain(std::string_view bytes, Values& out) {
    if (bytes.size() > PreferenceStore::MAX_FILE_BYTES) return false;
    nlohmann::json parsed = nlohmann::json::parse(bytes.begin(), bytes.end(), nullptr, false);
    if (parsed.is_discarded() || !parsed.is_object()) return false;
    out.clear();
    for (auto it = parsed.begin(); it != parsed.end(); ++it) {
        if (!it->is_string()) return false;
        out.emplace(it.key(), it->get<std::string>());
    }
    return true;
}

bool Holds(const PreferenceStore& store, const Values& values) {
    if (store.Count() != values.size()) return false;
    for (const auto& [key, value] : values)
        if (!store.HasKey(key) || store.GetString(key) != value) return false;
    return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const unsigned mode = data[0] % 4;
    const std::string_view bytes(reinterpret_cast<const char*>(data + 1), size - 1);

    const fs::path path = Folder() / "prefs.json";
    const fs::path backup = Folder() / "prefs.json.bak";
    std::error_code ignored;
    fs::remove(path, ignored);
    fs::remove(backup, ignored);
    // 0: main file only; 1: backup only; 2: backup and a damaged main file; 3: both the same.
    if (mode == 0 || mode == 3) Write(path, bytes);
    if (mode != 0) Write(backup, bytes);
    if (mode == 2) Write(path, "{\"cut\": \"short");

    Values expected;
    const bool plainOk = ReadPlain(bytes, expected);

    PreferenceStore store(path.string());
    engine::Result<void> loaded = store.Load();
    if (loaded) {
        fuzz::Check(plainOk, "store loaded a file that is not an object of strings");
        fuzz::Check(Holds(store, expected), "store values differ from the file's");
        fuzz::Check(store.Warning().empty() == (mode == 0 || mode == 3), "a warning exactly when the backup was used");
    } else {
        fuzz::CheckMessage(loaded.Error(), true);
        fuzz::Check(store.Count() == 0, "a failed load starts empty");
        expected.clear();
    }

    engine::Result<void> saved = store.Save();
    if (!saved) {
        // Indented output can outgrow the limit the input was just within; then nothing is written.
        fuzz::Check(saved.Error().find("too large") != std::string::npos, "save failed: " + saved.Error());
        return 0;
    }
    if (loaded) {
        // Whichever file the values came from, the backup now holds them.
        PreferenceStore previous(backup.string());
        fuzz::Check(previous.Load().IsOk() && Holds(previous, expected), "backup after a save holds the loaded values");
    }
    PreferenceStore again(path.string());
    engine::Result<void> reloaded = again.Load();
    fuzz::Check(reloaded.IsOk(), "saved store does not load: " + reloaded.Error());
    fuzz::Check(again.Warning().empty(), "saved store loads without the backup");
    fuzz::Check(Holds(again, expected), "values changed on their way through a save");
    return 0;
}
