#pragma once
#include <chrono>
#include <string>
#include <string_view>

namespace Frameworks::Utils {

// Text helpers on UTF-8 strings.
class StringUtils {
public:
    StringUtils() = delete;

    // Every run of white space (ASCII and the Unicode space characters) becomes one space.
    static std::string ReduceWhiteSpace(std::string_view s);
    // True when s contains "jpg", "png", "JPG" or "PNG" anywhere.
    static bool IsImage(std::string_view s);
    // Reads "YYYY-MM-DD", optionally followed by " " or "T" and "hh:mm[:ss[.fff]]"
    // and a zone ("Z" or +hh:mm / -hh:mm; none means UTC), or the current C++
    // locale's date form, alone or followed by its time form. Text that reads as
    // none of these, or names a day or time that does not exist, gives the
    // current UTC time.
    static std::chrono::system_clock::time_point ToDateTime(std::string_view s);
};

} // namespace Frameworks::Utils
