#pragma once
#include <cstdint>

namespace Frameworks::GameTexts {

// The display languages; the numbers are what the saved player record keeps.
enum class GameLanguage : std::int32_t {
    English = 0,
    Korean = 1,
    ChineseSimplified = 2,
    ChineseTraditional = 3,
    Japanese = 4,
    French = 5,
    German = 6,
    Spanish = 7,
    Portugues = 8,
    Italian = 9,
    Russian = 10,
    Arabic = 11,
};

} // namespace Frameworks::GameTexts
