/*
 * Holds the one font library behind canvas texts in a function-local static, built by Get on first
 * use. Get tries the default fonts a single time; Resolve turns a name into a font id by going
 * through the known names, then the remembered failures, then a load.
 */
#include "engine/ui/UiFonts.h"
#include <set>
#include <string>
#include "engine/core/Log.h"
#include "engine/core/StaticResets.h"

namespace engine {

namespace {
struct State {
    FontLibrary library;
    FontId defaultFont = NO_FONT;
    // Names already reported missing, so a text laid out every frame logs once.
    std::set<std::string, std::less<>> missing;
    bool defaultsTried = false;

    State() {
        // A reset forgets just the reported names, so they are tried and logged again; loaded
        // fonts and their ids stay.
        StaticResets::Register(this, [](void* self) { static_cast<State*>(self)->missing.clear(); });
    }
    ~State() { StaticResets::Unregister(this); }
    State(const State&) = delete;
    State& operator=(const State&) = delete;
};

State& Get() {
    static State state;
    if (!state.defaultsTried) {
        // Set before loading, so a failed attempt is not repeated by later calls.
        state.defaultsTried = true;
        auto loaded = state.library.LoadDefaults();
        if (loaded)
            state.defaultFont = loaded.Value();
        else
            Log::Error("[UiFonts] No default font for canvas texts: " + loaded.Error());
    }
    return state;
}
} // namespace

FontLibrary& UiFonts::Library() { return Get().library; }

FontId UiFonts::DefaultFont() { return Get().defaultFont; }

FontId UiFonts::Resolve(std::string_view name) {
    State& s = Get();
    if (name.empty()) return s.defaultFont;
    if (FontId id = s.library.Find(name); id != NO_FONT) return id;
    // Checked after Find, so a name that failed once still resolves if a font with that name has
    // been loaded since.
    if (s.missing.count(name)) return s.defaultFont;
    auto loaded = s.library.Load(std::string(name));
    if (loaded) return loaded.Value();
    s.missing.emplace(name);
    Log::Error("[UiFonts] Font \"" + std::string(name) + "\" not found, using the default font: " + loaded.Error());
    return s.defaultFont;
}

} // namespace engine
