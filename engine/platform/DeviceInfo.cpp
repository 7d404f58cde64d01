/*
 * Gathers the locale, processor clock, processor name and processor count of a Linux machine.
 * Detect reads the system sources and passes their text to small parsers, which work on any text
 * given to them and so can be used without the real files. Each value has a fallback, so a source
 * that can't be read leaves a neutral value and does not make detection fail.
 */
#include "engine/platform/DeviceInfo.h"

#include "engine/core/DecimalText.h"
#include <cmath>
#include <cstdlib>

#include <sys/utsname.h>
#include <unistd.h>

#include "engine/platform/TextFile.h"

#ifndef KNIFELINE_VERSION_TEXT
#define KNIFELINE_VERSION_TEXT "1.0.0"
#endif

namespace engine {

namespace {

constexpr std::size_t MAX_CPU_INFO_BYTES = 4 * 1024 * 1024;

std::string_view Trim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t' || s.front() == '\r' || s.front() == '\n'))
        s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r' || s.back() == '\n'))
        s.remove_suffix(1);
    return s;
}

// The value of the first "key : value" line whose key is exactly key.
std::string_view FieldOf(std::string_view text, std::string_view key) {
    while (!text.empty()) {
        std::size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        // A last line without a newline leaves the text empty, which ends the loop after that
        // line.
        text = end == std::string_view::npos ? std::string_view{} : text.substr(end + 1);
        std::size_t colon = line.find(':');
        // Splits at the first colon, so later colons stay in the value. The key is trimmed because
        // cpuinfo pads it with tabs before the colon.
        if (colon != std::string_view::npos && Trim(line.substr(0, colon)) == key) return Trim(line.substr(colon + 1));
    }
    return {};
}

int ToMhz(double value) {
    // The upper bound also keeps the rounded result within int. 3599.6 becomes 3600; zero,
    // negative and non-finite values become 0, meaning unknown.
    if (!std::isfinite(value) || value <= 0 || value > 1e6) return 0;
    return static_cast<int>(std::lround(value));
}

} // namespace

std::string DeviceInfo::BuildVersionText() { return KNIFELINE_VERSION_TEXT; }

DeviceInfo DeviceInfo::Detect() {
    DeviceInfo info;
    info._systemLanguage = LanguageFromEnvironment([](const char* name) { return std::getenv(name); });

    Result<std::string> cpuInfo = TextFile::Read("/proc/cpuinfo", MAX_CPU_INFO_BYTES);
    // The highest clock is steadier than the current one, which follows the load.
    Result<std::string> maxKhz = TextFile::Read("/sys/devices/system/cpu/cpu0/cpufreq/cpuinfo_max_freq", 64);
    if (maxKhz) info._processorFrequencyMhz = FrequencyFromKhzText(maxKhz.Value());
    // Falls back to the cpuinfo clock when the cpufreq file is missing or its content gave 0.
    if (info._processorFrequencyMhz == 0 && cpuInfo)
        info._processorFrequencyMhz = FrequencyFromCpuInfo(cpuInfo.Value());

    if (cpuInfo) info._processorType = TypeFromCpuInfo(cpuInfo.Value());
    // With no name in cpuinfo, the machine's architecture, such as x86_64, serves as the type.
    if (info._processorType.empty()) {
        struct utsname system {};
        if (::uname(&system) == 0) info._processorType = system.machine;
    }
    long count = ::sysconf(_SC_NPROCESSORS_ONLN);
    // sysconf gives -1 on failure; the count then stays at least 1.
    info._processorCount = count > 0 ? static_cast<int>(count) : 1;
    return info;
}

std::string DeviceInfo::LanguageFromEnvironment(const EnvironmentLookup& getEnvironment) {
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = getEnvironment(name);
        // A variable that is set but empty counts as unset, and the next one is tried.
        if (value && value[0] != '\0') return value;
    }
    return {};
}

int DeviceInfo::FrequencyFromCpuInfo(std::string_view cpuInfo) {
    // cpuinfo has a block for each processor; the first one with this field decides.
    std::string_view field = FieldOf(cpuInfo, "cpu MHz");
    double mhz = 0;
    return DecimalText::ReadPrefix(field, mhz) > 0 ? ToMhz(mhz) : 0;
}

int DeviceInfo::FrequencyFromKhzText(std::string_view khzText) {
    // The file's text ends in a newline, which has to go before the whole text is read as one
    // number. "3600000" gives 3600.
    khzText = Trim(khzText);
    double khz = 0;
    return DecimalText::Read(khzText, khz) ? ToMhz(khz / 1000.0) : 0;
}

std::string DeviceInfo::TypeFromCpuInfo(std::string_view cpuInfo) {
    for (std::string_view key : {"model name", "Hardware", "Processor"}) {
        std::string_view value = FieldOf(cpuInfo, key);
        if (!value.empty()) return std::string(value);
    }
    return {};
}

} // namespace engine
