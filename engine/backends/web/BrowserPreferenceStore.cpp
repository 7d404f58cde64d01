/*
 * Loads and saves the preferences as one text under one localStorage key. Load empties the values
 * and reads the text; if the base class refuses its content, _keepAside is set. The next Save then
 * has KeepStoredAside copy the stored text to a spare key before overwriting it, and stops if that
 * copy fails.
 */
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
    // A null buffer with no capacity asks only for the length, or for a negative status.
    const int length = knifeline_storage_get(_key.c_str(), nullptr, 0);
    if (length == STORAGE_MISSING) return Result<void>::Ok();
    if (length == STORAGE_UNAVAILABLE)
        return Result<void>::Fail("preferences cannot be read: the browser's storage is not available");
    if (static_cast<std::size_t>(length) > MAX_FILE_BYTES)
        return Result<void>::Fail("'" + Path() + "' holds more than " + std::to_string(MAX_FILE_BYTES) + " bytes");
    // One byte more than the text, for the terminator: a 20-byte record is read into 21 bytes,
    // then cut back to 20.
    std::string text(static_cast<std::size_t>(length) + 1, '\0');
    knifeline_storage_get(_key.c_str(), text.data(), static_cast<int>(text.size()));
    text.resize(static_cast<std::size_t>(length));
    Result<void> read = ReplaceWithStoredText(Path(), text);
    if (!read) _keepAside = true;
    return read;
}

Result<void> BrowserPreferenceStore::KeepStoredAside() {
    const int length = knifeline_storage_get(_key.c_str(), nullptr, 0);
    // With nothing stored there is nothing to lose, so the save may go on.
    if (length == STORAGE_MISSING) return Result<void>::Ok();
    if (length < 0) return Result<void>::Fail("the browser's storage is not available");
    std::string text(static_cast<std::size_t>(length) + 1, '\0');
    knifeline_storage_get(_key.c_str(), text.data(), static_cast<int>(text.size()));
    text.resize(static_cast<std::size_t>(length));
    for (int n = 1; n <= MAX_KEPT_ASIDE; ++n) {
        const std::string kept = _key + ".rejected-" + std::to_string(n);
        // Takes the first free slot: with 1 and 2 in use, the text goes to ".rejected-3". Earlier
        // copies are never overwritten.
        if (knifeline_storage_get(kept.c_str(), nullptr, 0) != STORAGE_MISSING) continue;
        char reason[REASON_BYTES] = {};
        if (knifeline_storage_set(kept.c_str(), text.c_str(), reason, REASON_BYTES) != 0)
            return Result<void>::Fail(std::string("the browser refused to keep it: ") + reason);
        SetWarning("the refused preferences were kept as localStorage:" + kept);
        return Result<void>::Ok();
    }
    return Result<void>::Fail(std::to_string(MAX_KEPT_ASIDE) + " refused records are kept already");
}

Result<void> BrowserPreferenceStore::Save() {
    // Cleared before KeepStoredAside runs, so the warning it sets is still there after the save.
    SetWarning({});
    const std::string text = StoredText();
    if (text.size() > MAX_FILE_BYTES)
        return Result<void>::Fail("preferences too large to save: " + std::to_string(text.size()) + " bytes, limit " +
                                  std::to_string(MAX_FILE_BYTES));
    if (_keepAside) {
        // The refused record stays where it is until it is safe elsewhere.
        if (Result<void> kept = KeepStoredAside(); !kept)
            return Result<void>::Fail("preferences not saved: the refused record in '" + Path() +
                                      "' could not be kept aside: " + kept.Error());
        // Reset only once the copy exists; after a failed copy the flag stays set and the next
        // save tries again.
        _keepAside = false;
    }
    char reason[REASON_BYTES] = {};
    if (knifeline_storage_set(_key.c_str(), text.c_str(), reason, REASON_BYTES) != 0)
        return Result<void>::Fail(std::string("the browser refused to store the preferences: ") + reason);
    return Result<void>::Ok();
}

} // namespace engine
