#include "engine/backends/web/BrowserPreferenceStore.h"
#include "engine/backends/web/PageCalls.h"

namespace engine {

namespace {

constexpr int STORAGE_MISSING = -1;
constexpr int STORAGE_UNAVAILABLE = -2;
constexpr int REASON_BYTES = 512;

} // namespace

BrowserPreferenceStore::BrowserPreferenceStore(std::string key)
    : PreferenceStore("localStorage:" + key), _key(std::move(key)) {}

Result<void> BrowserPreferenceStore::Load() {
    SetWarning({});
    ClearValues();
    const int length = knifeline_storage_get(_key.c_str(), nullptr, 0);
    if (length == STORAGE_MISSING) return Result<void>::Ok();
    if (length == STORAGE_UNAVAILABLE)
        return Result<void>::Fail("preferences cannot be read: the browser's storage is not available");
    if (static_cast<std::size_t>(length) > MAX_FILE_BYTES)
        return Result<void>::Fail("'" + Path() + "' holds more than " + std::to_string(MAX_FILE_BYTES) + " bytes");
    std::string text(static_cast<std::size_t>(length) + 1, '\0');
    knifeline_storage_get(_key.c_str(), text.data(), static_cast<int>(text.size()));
    text.resize(static_cast<std::size_t>(length));
    return ReplaceWithStoredText(Path(), text);
}

Result<void> BrowserPreferenceStore::Save() {
    SetWarning({});
    const std::string text = StoredText();
    if (text.size() > MAX_FILE_BYTES)
        return Result<void>::Fail("preferences too large to save: " + std::to_string(text.size()) + " bytes, limit " +
                                  std::to_string(MAX_FILE_BYTES));
    char reason[REASON_BYTES] = {};
    if (knifeline_storage_set(_key.c_str(), text.c_str(), reason, REASON_BYTES) != 0)
        return Result<void>::Fail(std::string("the browser refused to store the preferences: ") + reason);
    return Result<void>::Ok();
}

} // namespace engine
