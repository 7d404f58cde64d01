/*
 * Runs the preference store against a page storage kept in memory. The store's loads and saves
 * arrive at the two C functions below, which read and write one global FakeStorage, and its mode
 * decides whether they work or refuse. The tests switch the mode between calls and look at the
 * stored text directly, so they can tell what a save left in the storage from what the store
 * itself holds.
 */
#include "engine/backends/web/BrowserPreferenceStore.h"
#include <gtest/gtest.h>
#include <cstring>
#include <map>
#include <string>

using engine::BrowserPreferenceStore;

namespace {

// The page's localStorage, as the store reaches it (knifeline-page.js), with the ways a browser refuses.
struct FakeStorage {
    enum class Mode { Working, Full, Blocked };
    std::map<std::string, std::string> values;
    Mode mode = Mode::Working;
    int writes = 0;
};
FakeStorage storage;

// Copies at most capacity - 1 bytes and a terminator but returns the full length, so a caller can
// see that its buffer was too small: 10 characters into a capacity of 4 give 3 characters, a
// terminator and the result 10. With capacity 0 nothing is written and only the length comes back.
int CopyOut(const std::string& text, char* out, int capacity) {
    if (capacity > 0) {
        const std::size_t n = std::min(text.size(), static_cast<std::size_t>(capacity - 1));
        std::memcpy(out, text.data(), n);
        out[n] = '\0';
    }
    return static_cast<int>(text.size());
}

} // namespace

// A result of zero or more is the value's length, so an empty value (0) differs from a missing key
// (-1) and a refused read (-2). A Full storage can still be read.
extern "C" int knifeline_storage_get(const char* key, char* out, int capacity) {
    if (storage.mode == FakeStorage::Mode::Blocked) return -2;
    auto it = storage.values.find(key);
    return it == storage.values.end() ? -1 : CopyOut(it->second, out, capacity);
}

extern "C" int knifeline_storage_set(const char* key, const char* value, char* reason, int capacity) {
    if (storage.mode == FakeStorage::Mode::Working) {
        storage.values[key] = value;
        // Counts successful writes under any key, copies set aside included.
        ++storage.writes;
        return 0;
    }
    CopyOut(storage.mode == FakeStorage::Mode::Full ? "QuotaExceededError: the quota has been exceeded"
                                                    : "SecurityError: access is denied",
            reason, capacity);
    return 1;
}

namespace {

class BrowserPreferenceStoreTest : public ::testing::Test {
protected:
    // The storage is global and would otherwise carry its values and mode from one test into the
    // next.
    void SetUp() override { storage = FakeStorage{}; }
    static std::string Stored() { return storage.values[BrowserPreferenceStore::DEFAULT_KEY]; }
};

TEST_F(BrowserPreferenceStoreTest, EachSaveIsOneWholeWriteThatLoadsBack) {
    BrowserPreferenceStore store;
    ASSERT_TRUE(store.Load());
    EXPECT_EQ(store.Count(), 0u);
    store.SetString("PlayerData", "{\"level\":2}");
    store.SetString("other", "x");
    ASSERT_TRUE(store.Save());
    EXPECT_EQ(storage.writes, 1);
    // The value is itself JSON, so its quotes are escaped inside the stored record.
    EXPECT_NE(Stored().find("\"PlayerData\": \"{\\\"level\\\":2}\""), std::string::npos) << Stored();
    BrowserPreferenceStore reloaded;
    ASSERT_TRUE(reloaded.Load());
    EXPECT_EQ(reloaded.GetString("PlayerData"), "{\"level\":2}");
    EXPECT_EQ(reloaded.GetString("other"), "x");
    EXPECT_EQ(reloaded.Path(), "localStorage:knifeline.prefs");
}

TEST_F(BrowserPreferenceStoreTest, AFullOrRefusedStorageFailsTheSaveAndKeepsTheValues) {
    BrowserPreferenceStore store;
    ASSERT_TRUE(store.Load());
    store.SetString("PlayerData", "{\"level\":1}");
    ASSERT_TRUE(store.Save());
    for (auto mode : {FakeStorage::Mode::Full, FakeStorage::Mode::Blocked}) {
        storage.mode = mode;
        store.SetString("PlayerData", "{\"level\":5}");
        const auto saved = store.Save();
        ASSERT_FALSE(saved);
        EXPECT_NE(saved.Error().find(mode == FakeStorage::Mode::Full ? "QuotaExceeded" : "SecurityError"),
                  std::string::npos)
            << saved.Error();
        EXPECT_EQ(store.GetString("PlayerData"), "{\"level\":5}");
    }
    storage.mode = FakeStorage::Mode::Working;
    EXPECT_NE(Stored().find("level\\\":1"), std::string::npos) << "the last good record stays";
    storage.mode = FakeStorage::Mode::Blocked;
    // A blocked read fails the load, while a missing key loads as an empty store.
    EXPECT_FALSE(store.Load());
}

TEST_F(BrowserPreferenceStoreTest, ARefusedRecordIsKeptAsideBeforeTheNextSaveReplacesIt) {
    // The closing brace is missing, so the load fails.
    storage.values[BrowserPreferenceStore::DEFAULT_KEY] = "{\"PlayerData\": 7";
    BrowserPreferenceStore store;
    EXPECT_FALSE(store.Load());
    store.SetString("PlayerData", "{\"level\":1}");
    // Nowhere to keep it: the refused record is not replaced.
    storage.mode = FakeStorage::Mode::Full;
    EXPECT_FALSE(store.Save());
    EXPECT_EQ(Stored(), "{\"PlayerData\": 7");
    storage.mode = FakeStorage::Mode::Working;
    ASSERT_TRUE(store.Save());
    EXPECT_EQ(storage.values["knifeline.prefs.rejected-1"], "{\"PlayerData\": 7");
    EXPECT_NE(store.Warning().find("rejected-1"), std::string::npos);
    // Kept once: the next save just saves.
    ASSERT_TRUE(store.Save());
    EXPECT_EQ(storage.values.count("knifeline.prefs.rejected-2"), 0u);
    // A record the reader refused (the values parse, the record in them does not) goes aside too.
    store.KeepLoadedAside();
    ASSERT_TRUE(store.Save());
    // The name ending in 1 is taken, so the second copy gets the next number.
    EXPECT_EQ(storage.values.count("knifeline.prefs.rejected-2"), 1u);
}

} // namespace
