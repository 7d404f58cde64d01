#pragma once
#include "engine/ui/text/ShapedText.h"

namespace engine {

// Where a line may end: after spaces, after a hyphen inside a word, and between any two
// characters of Chinese, Japanese or Korean text except before closing and after opening
// punctuation (and before small kana and the prolonged sound mark). Never inside a cluster.
class LineBreaks {
public:
    // Sets Char::space and Char::breakAfter for every character of `text`; needs the
    // characters' codes, paragraphs and cluster starts.
    static void Mark(ShapedText& text);

    static bool IsSpace(char32_t code);
    static bool IsIdeographic(char32_t code);
};

} // namespace engine
