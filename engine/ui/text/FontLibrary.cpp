/*
 * Loads fonts by path or by name and hands out ids that are positions in a list of faces. Load
 * asks Find for a known name, then treats the text as a file path, then searches an index of font
 * files from the search folders; the last two end in LoadFile, which opens the face and registers
 * its names. The index is built at the first search and again after a folder is added. Changes to
 * faces, names or fallbacks raise the generation number, by which users can tell that a cached
 * layout is out of date.
 */
#include "engine/ui/text/FontLibrary.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <system_error>

#include <ft2build.h>
#include FT_FREETYPE_H

#include "engine/ui/text/FontFace.h"

namespace engine {

namespace fs = std::filesystem;

namespace {

const char* const MAIN_FONT_FAMILY = "DejaVu Sans";
// Compact CJK fonts, each added as a fallback when present: the first has Chinese and
// Japanese but almost no Hangul, the second has Hangul too.
const char* const CJK_FALLBACK_FAMILIES[] = {"Droid Sans Fallback", "WenQuanYi Micro Hei"};

// Makes names comparable despite case and separators: "DejaVu-Sans_Bold" and "dejavu sans bold"
// both become "dejavusansbold". Only ASCII letters are lowered; other bytes, including those of
// UTF-8 sequences, pass unchanged.
std::string Normalise(std::string_view name) {
    std::string out;
    out.reserve(name.size());
    for (char c : name) {
        if (c == ' ' || c == '-' || c == '_') continue;
        out.push_back((c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c);
    }
    return out;
}

// A face that states no style counts as regular.
bool IsRegularStyle(const std::string& normalisedStyle) {
    return normalisedStyle.empty() || normalisedStyle == "regular" || normalisedStyle == "book" ||
        normalisedStyle == "normal" || normalisedStyle == "roman";
}

bool HasFontExtension(const fs::path& path) {
    // Normalise keeps the dot and lowers the case, so ".TTF" matches as well.
    std::string ext = Normalise(path.extension().string());
    return ext == ".ttf" || ext == ".otf" || ext == ".ttc";
}

// A font file found in the search folders; names are read only when needed.
struct IndexEntry {
    std::string path;
    std::string stem; // normalised file name without extension
    std::string family; // normalised
    // Normalised family and style joined, such as "dejavusansbold".
    std::string familyStyle;
    bool regular = false;
    // Set at the first attempt even if it fails, so a broken file is not opened again.
    bool opened = false;
    bool readable = false;
};

} // namespace

// A FontId indexes both faces and canonicalPaths, so the two must grow together and nothing may be
// removed or reordered while ids are in use.
struct FontLibrary::Impl {
    FT_Library library = nullptr;
    std::vector<std::unique_ptr<FontFace>> faces;
    std::vector<std::string> canonicalPaths;
    struct Name {
        std::string name;
        std::string normalised;
        FontId font;
    };
    // Order matters: when two fonts share a name, Find returns the one registered first.
    std::vector<Name> names;
    std::vector<FontId> fallbacks;
    std::vector<std::string> addedFolders;
    std::vector<IndexEntry> index;
    bool indexed = false;
    // Starts at 1, so a user whose stored value is still 0 sees a difference at the first
    // comparison.
    std::uint32_t generation = 1;

    std::vector<std::string> Folders() const {
        // Reversed, so the folder added last is searched first. The order of this list is the
        // priority between equally good matches.
        std::vector<std::string> folders(addedFolders.rbegin(), addedFolders.rend());
        folders.emplace_back("assets/fonts");
        if (const char* dataHome = std::getenv("XDG_DATA_HOME"); dataHome && *dataHome)
            folders.push_back(std::string(dataHome) + "/fonts");
        if (const char* home = std::getenv("HOME"); home && *home) {
            folders.push_back(std::string(home) + "/.local/share/fonts");
            folders.push_back(std::string(home) + "/.fonts");
        }
        folders.emplace_back("/usr/local/share/fonts");
        folders.emplace_back("/usr/share/fonts");
        return folders;
    }

    std::string FolderList() const {
        std::string list;
        for (const auto& f : Folders()) list += (list.empty() ? "" : ", ") + f;
        return list;
    }

    void BuildIndex() {
        if (indexed) return;
        // Set even if no folder exists, so an empty result is kept until AddSearchFolder clears
        // the flag.
        indexed = true;
        for (const auto& folder : Folders()) {
            std::error_code ec;
            if (!fs::is_directory(folder, ec)) continue;
            std::vector<std::string> found;
            fs::recursive_directory_iterator it(folder, fs::directory_options::skip_permission_denied, ec);
            // An error ends the walk of this folder only; files found up to then are kept.
            for (; !ec && it != fs::recursive_directory_iterator(); it.increment(ec)) {
                std::error_code fileEc;
                if (it->is_regular_file(fileEc) && HasFontExtension(it->path())) found.push_back(it->path().string());
            }
            // Directory iteration order is unspecified; sorting makes the choice between equal
            // matches repeatable.
            std::sort(found.begin(), found.end());
            for (auto& path : found) {
                IndexEntry entry;
                // The stem has to be taken before the path is moved away on the next line.
                entry.stem = Normalise(fs::path(path).stem().string());
                entry.path = std::move(path);
                index.push_back(std::move(entry));
            }
        }
    }

    // Opens the font briefly to read its names, then closes it; the real load happens in LoadFile.
    // Names are filled in only if the file opens, and Score gives 0 to the others.
    void ReadNames(IndexEntry& entry) {
        if (entry.opened) return;
        entry.opened = true;
        FT_Face face = nullptr;
        if (FT_New_Face(library, entry.path.c_str(), 0, &face) != 0 || face == nullptr) return;
        entry.readable = true;
        entry.family = Normalise(face->family_name ? face->family_name : "");
        std::string style = Normalise(face->style_name ? face->style_name : "");
        entry.familyStyle = entry.family + style;
        entry.regular = IsRegularStyle(style);
        FT_Done_Face(face);
    }

    // For the query "dejavusans", a Book face of DejaVu Sans scores 2 and its Bold face 1. For
    // "dejavusansbold" the Bold face scores 3, as family and style match together. A matching file
    // name also counts 2, whatever the style.
    static int Score(const IndexEntry& entry, const std::string& query) {
        if (!entry.readable) return 0;
        if (entry.familyStyle == query) return 3;
        if ((entry.family == query && entry.regular) || entry.stem == query) return 2;
        if (entry.family == query) return 1;
        return 0;
    }

    // The best match for a normalised family query; files whose names start like the query
    // are opened first so a typical search reads only a few files.
    const IndexEntry* Search(const std::string& query) {
        BuildIndex();
        const IndexEntry* best = nullptr;
        int bestScore = 0;
        auto consider = [&](IndexEntry& entry) {
            ReadNames(entry);
            int score = Score(entry, query);
            // Strictly greater, so on a tie the entry earlier in the index, and thus in the
            // preferred folder, stays.
            if (score > bestScore) {
                best = &entry;
                bestScore = score;
            }
        };
        for (auto& entry : index)
            if (entry.stem.compare(0, query.size(), query) == 0) consider(entry);
        // A 2 or 3 ends the search without opening the other files. A lone 1, such as a bold face
        // for a bare family name, is kept as best while the rest are tried for something better.
        if (bestScore >= 2) return best;
        for (auto& entry : index)
            if (!entry.opened) consider(entry);
        return best;
    }

    void AddName(FontId font, const std::string& name) {
        if (name.empty()) return;
        // Only an exact repeat for the same font is dropped. The same name for another font is
        // stored, but Find keeps giving the earlier one.
        for (const auto& n : names)
            if (n.name == name && n.font == font) return;
        names.push_back({name, Normalise(name), font});
        ++generation;
    }
};

FontLibrary::FontLibrary() : _impl(std::make_unique<Impl>()) {
    // Without FreeType no font can load; every load then reports it.
    if (FT_Init_FreeType(&_impl->library) != 0) _impl->library = nullptr;
}

FontLibrary::~FontLibrary() {
    // The faces must go first, because FT_Done_FreeType also destroys faces still open in the
    // library and their destructors would then use freed memory.
    _impl->faces.clear();
    if (_impl->library) FT_Done_FreeType(_impl->library);
}

void FontLibrary::AddSearchFolder(const std::string& folder) {
    _impl->addedFolders.push_back(folder);
    // Drops the index so that the next search includes the new folder. Fonts already loaded keep
    // their ids and names and are still found first.
    _impl->indexed = false;
    _impl->index.clear();
}

std::vector<std::string> FontLibrary::SearchFolders() const { return _impl->Folders(); }

Result<FontId> FontLibrary::LoadFile(const std::string& path, const std::string& name) {
    if (!_impl->library) return Result<FontId>::Fail("FreeType could not be initialised; cannot load " + path);
    std::error_code ec;
    // Different spellings of one file, such as relative paths or symbolic links, reduce to one
    // key, so the file is opened once.
    std::string canonical = fs::weakly_canonical(path, ec).string();
    if (ec) canonical = path;
    for (std::size_t i = 0; i < _impl->canonicalPaths.size(); ++i) {
        if (_impl->canonicalPaths[i] == canonical) {
            // The file is already loaded, so the new name becomes a further alias of the same id.
            _impl->AddName(static_cast<FontId>(i), name);
            return Result<FontId>::Ok(static_cast<FontId>(i));
        }
    }
    auto opened = FontFace::Open(_impl->library, path);
    if (!opened) return Result<FontId>::Fail(opened.Error());

    // The id is the position the face takes when pushed below. Names are added through the Impl
    // method because the public AddName would reject an id that has no face yet.
    auto id = static_cast<FontId>(_impl->faces.size());
    const FontFace& face = *opened.Value();
    _impl->AddName(id, name);
    // A bold face is not what "DejaVu Sans" should find, so the bare family names only regular faces.
    if (IsRegularStyle(Normalise(face.Style()))) _impl->AddName(id, face.Family());
    // DejaVuSans-Bold.ttf is thus known as "DejaVu Sans Bold" and by its stem, but not as plain
    // "DejaVu Sans".
    _impl->AddName(id, face.Family() + " " + face.Style());
    _impl->AddName(id, fs::path(path).stem().string());
    _impl->faces.push_back(std::move(opened).Value());
    _impl->canonicalPaths.push_back(canonical);
    ++_impl->generation;
    return Result<FontId>::Ok(id);
}

Result<FontId> FontLibrary::Load(const std::string& nameOrPath) {
    if (nameOrPath.empty()) return Result<FontId>::Fail("Font name is empty");
    if (FontId known = Find(nameOrPath); known != NO_FONT) return Result<FontId>::Ok(known);
    std::error_code ec;
    if (fs::is_regular_file(nameOrPath, ec)) return LoadFile(nameOrPath);

    const IndexEntry* entry = _impl->Search(Normalise(nameOrPath));
    if (!entry) return Result<FontId>::Fail("Font \"" + nameOrPath + "\" not found in " + _impl->FolderList());
    // Passing the requested text as a name lets the next Load or Find of it succeed without a
    // search.
    return LoadFile(entry->path, nameOrPath);
}

Result<FontId> FontLibrary::LoadDefaults() {
    auto main = Load(MAIN_FONT_FAMILY);
    if (!main)
        return Result<FontId>::Fail(std::string("No default font: \"") + MAIN_FONT_FAMILY + "\" not found in " +
                                    _impl->FolderList() + "; install fonts-dejavu-core or add a font to assets/fonts");
    for (const char* family : CJK_FALLBACK_FAMILIES) {
        auto fallback = Load(family);
        // A missing fallback is skipped without an error. The comparison keeps the main font out
        // of its own fallback list.
        if (fallback && fallback.Value() != main.Value()) AddFallback(fallback.Value());
    }
    return main;
}

void FontLibrary::AddFallback(FontId font) {
    // An id without a face is ignored, so the fallback list holds only ids that Face can resolve.
    if (!Face(font)) return;
    if (std::find(_impl->fallbacks.begin(), _impl->fallbacks.end(), font) != _impl->fallbacks.end()) return;
    _impl->fallbacks.push_back(font);
    ++_impl->generation;
}

const std::vector<FontId>& FontLibrary::Fallbacks() const { return _impl->fallbacks; }

void FontLibrary::AddName(FontId font, const std::string& name) {
    if (Face(font)) _impl->AddName(font, name);
}

FontId FontLibrary::Find(std::string_view name) const {
    if (name.empty()) return NO_FONT;
    // Exact names are tried over the whole list before the loose comparison, so an exact match
    // wins even when a looser one was registered earlier.
    for (const auto& n : _impl->names)
        if (n.name == name) return n.font;
    std::string normalised = Normalise(name);
    for (const auto& n : _impl->names)
        if (n.normalised == normalised) return n.font;
    return NO_FONT;
}

const FontFace* FontLibrary::Face(FontId font) const {
    // An id out of range gives nullptr. A pointer returned here survives later loads, since the
    // vector holds the faces through unique_ptr and growing it does not move them.
    if (font < 0 || static_cast<std::size_t>(font) >= _impl->faces.size()) return nullptr;
    return _impl->faces[static_cast<std::size_t>(font)].get();
}

int FontLibrary::Count() const { return static_cast<int>(_impl->faces.size()); }

std::uint32_t FontLibrary::Generation() const { return _impl->generation; }

} // namespace engine
