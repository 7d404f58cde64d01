#pragma once
#include <string>
#include "engine/platform/PreferenceStore.h"

namespace engine {

// The preference store in the browser's own storage (localStorage): all
// values as one JSON text under one key, so each save is one whole write
// and a tab closed at any moment leaves the previous record or the new one,
// never a mix. A storage that is full, or that the browser refuses (private
// modes, blocked site data), fails the save with the browser's reason; the
// values stay in memory, so play goes on. Main thread only.
class BrowserPreferenceStore final : public PreferenceStore {
public:
    static constexpr const char* DEFAULT_KEY = "knifeline.prefs";

    // `key` is the storage key; Path() names it as "localStorage:" + key in messages.
    explicit BrowserPreferenceStore(std::string key = DEFAULT_KEY);

    Result<void> Load() override;
    Result<void> Save() override;

private:
    std::string _key;
};

} // namespace engine
