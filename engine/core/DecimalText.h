#pragma once
#include <cstddef>
#include <string_view>

namespace engine {

// Decimal numbers read from text the same way in every locale and on every
// toolchain ("1.5", never "1,5"): an optional '-', digits with an optional
// fraction and exponent, or "inf" / "nan". No leading space or '+', no
// hexadecimal. Values too large for the type fail; too small become zero.
class DecimalText {
public:
    // Reads a number at the start of text; returns the characters it took, 0 when none.
    static std::size_t ReadPrefix(std::string_view text, double& value);
    // Reads text that is one number and nothing else; false (value unchanged) otherwise.
    static bool Read(std::string_view text, double& value);
    // The same for a float, rounded once from the decimal text.
    static bool Read(std::string_view text, float& value);
};

} // namespace engine
