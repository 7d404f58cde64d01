#pragma once
#include <string>
#include "engine/platform/PreferenceStore.h"

namespace engine {

// The preference store in the browser's own storage (localStorage): all
// values as one JSON text under one key, so each save is one whole write
// and a tab closed at any moment leaves the previous record or the new one,
// never a mix. A storage that is full, or that the browser refuses (private
// modes, blocked site data), fails the save with the browser's reason; the
// values stay in memory, so play goes on. A stored text that Load, or the
// reader of its values, refused is never lost to a save: the first save
// keeps it under KEY + ".rejected-<n>" first, and fails without replacing it
// when it cannot. Main thread only.
class BrowserPreferenceStore final : public PreferenceStore {
public:
    static constexpr const char* DEFAULT_KEY = "knifeline.prefs";

    // `key` is the storage key; Path() names it as "localStorage:" + key in messages.
    explicit BrowserPreferenceStore(std::string key = DEFAULT_KEY);

    static constexpr int MAX_KEPT_ASIDE = 8;

    Result<void> Load() override;
    Result<void> Save() override;
    void KeepLoadedAside() override { _keepAside = true; }

private:
    Result<void> KeepStoredAside();

    std::string _key;
    bool _keepAside = false;
};

} // namespace engine
