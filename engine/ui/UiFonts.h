#pragma once
#include <string_view>
#include "engine/ui/text/FontLibrary.h"

namespace engine {

// The process-wide fonts of canvas texts. The default fonts are loaded at
// the first use; when none is found that is logged once at error level and
// texts lay out empty. Main thread only.
class UiFonts {
public:
    static FontLibrary& Library();
    // The main default font, or NO_FONT when none could be loaded.
    static FontId DefaultFont();
    // A font by name: empty gives the default; a name not loaded yet is
    // loaded (file or family); a name that cannot be found is logged once at
    // error level and gives the default.
    static FontId Resolve(std::string_view name);
};

} // namespace engine
