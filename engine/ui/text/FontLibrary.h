#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Result.h"

namespace engine {

class FontFace;

// Index of a loaded font in its FontLibrary; stable for the library's lifetime.
using FontId = std::int32_t;
inline constexpr FontId NO_FONT = -1;

// Loads fonts by file path or family name and keeps them for the lifetime of the library.
// Families are found by searching font folders (added ones first, then "assets/fonts",
// the user's font folders and the system's /usr/local/share/fonts and /usr/share/fonts,
// recursively). Each font is known by the name it was loaded with, its family, its
// "family style" and its file name without extension. Fallback fonts supply the glyphs
// the requested font lacks (CJK, for instance). Main thread only.
class FontLibrary {
public:
    FontLibrary();
    ~FontLibrary();
    FontLibrary(const FontLibrary&) = delete;
    FontLibrary& operator=(const FontLibrary&) = delete;

    // Searched before the default folders, most recently added first.
    void AddSearchFolder(const std::string& folder);
    std::vector<std::string> SearchFolders() const;

    // Loads a font file (the same file twice gives the same id); `name` is an extra name for Find.
    Result<FontId> LoadFile(const std::string& path, const std::string& name = {});
    // A name already known, else an existing file path, else a family (or "family style")
    // searched in the font folders. Matching ignores case, spaces, '-' and '_'.
    Result<FontId> Load(const std::string& nameOrPath);
    // Loads "DejaVu Sans" as the main font and, as fallbacks, "Droid Sans Fallback" and
    // "WenQuanYi Micro Hei" (Chinese, Japanese, Korean) where they are found;
    // fails with a message naming the folders searched when there is no main font.
    Result<FontId> LoadDefaults();

    // Fallbacks are tried in the order added, after the font a text asks for.
    void AddFallback(FontId font);
    const std::vector<FontId>& Fallbacks() const;
    // Gives a loaded font one more name.
    void AddName(FontId font, const std::string& name);
    // A loaded font by any of its names, NO_FONT when there is none. Exact match first,
    // then ignoring case, spaces, '-' and '_'.
    FontId Find(std::string_view name) const;

    // Null for an id that is not a loaded font.
    const FontFace* Face(FontId font) const;
    int Count() const;
    // Changes whenever a font, a name or a fallback is added: layouts cached against an
    // older generation are stale.
    std::uint32_t Generation() const;

private:
    struct Impl;
    std::unique_ptr<Impl> _impl;
};

} // namespace engine
