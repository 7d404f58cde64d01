#pragma once
#include <gtest/gtest.h>

#include "engine/ui/text/FontLibrary.h"

namespace engine::testing {

// One library with the default fonts, shared by the text tests (loading is the slow part).
struct TextTestFonts {
    FontLibrary library;
    FontId main = NO_FONT;
    FontId fallback = NO_FONT;

    static TextTestFonts& Get() {
        static TextTestFonts fonts;
        return fonts;
    }

private:
    TextTestFonts() {
        auto loaded = library.LoadDefaults();
        if (loaded) main = loaded.Value();
        if (!library.Fallbacks().empty()) fallback = library.Fallbacks().front();
    }
};

} // namespace engine::testing

// The default fonts come from fonts-dejavu-core and fonts-droid-fallback.
#define ASSERT_TEXT_FONTS()                                                                                      \
    ASSERT_NE(::engine::testing::TextTestFonts::Get().main, ::engine::NO_FONT) << "fonts-dejavu-core is needed"; \
    ASSERT_NE(::engine::testing::TextTestFonts::Get().fallback, ::engine::NO_FONT) << "fonts-droid-fallback is needed"
