// Fuzz entry point for the stored player record: the text is read the way the
// player data manager reads it, and a record that loads must save to text that
// loads back to the very same record.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/platform/JsonReader.h"
#include "framework/managers/PlayerData.h"
#include "framework/managers/PlayerDataManager.h"
#include "fuzz/FuzzSupport.h"

using engine::JsonReader;
using Frameworks::Managers::PlayerData;
using Frameworks::Managers::PlayerDataManager;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const JsonReader::Limits limits{PlayerDataManager::MAX_RECORD_BYTES, PlayerDataManager::MAX_RECORD_DEPTH};

    engine::Result<nlohmann::json> parsed = JsonReader::Parse(text, limits);
    if (!parsed) {
        fuzz::CheckMessage(parsed.Error(), true);
        return 0;
    }
    // JSON text never holds a raw NUL byte; accepting one means whatever follows it went unread.
    fuzz::Check(text.find('\0') == std::string_view::npos, "text with a NUL byte accepted");
    PlayerData record;
    engine::Result<void> read = record.ReadFields(parsed.Value());
    if (!read) {
        fuzz::CheckMessage(read.Error(), true);
        return 0;
    }

    const std::string saved = record.ToJson();
    fuzz::Check(fuzz::IsUtf8(saved), "saved record is not UTF-8");
    // The manager refuses to save a record past the limit, so it never has to load one.
    if (saved.size() > limits.maxBytes) return 0;
    engine::Result<nlohmann::json> again = JsonReader::Parse(saved, limits);
    fuzz::Check(again.IsOk(), "saved record does not parse: " + again.Error() + " in " + saved);
    PlayerData reloaded;
    engine::Result<void> reread = reloaded.ReadFields(again.Value());
    fuzz::Check(reread.IsOk(), "saved record does not load: " + reread.Error() + " in " + saved);
    fuzz::Check(reloaded.ToJson() == saved, "record changed on its way through a save: " + saved);
    return 0;
}
