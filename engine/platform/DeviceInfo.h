#pragma once
#include <functional>
#include <string>
#include <string_view>

namespace engine {

// What the app knows about itself and the machine it runs on. Every value is a setting: Detect() fills
// them from the system, tests and the app may override any of them.
class DeviceInfo {
public:
    static constexpr const char* DEFAULT_PACKAGE_IDENTIFIER = "com.knifeline.game";
    static constexpr const char* DEFAULT_GRAPHICS_DEVICE_NAME = "headless";

    using EnvironmentLookup = std::function<const char*(const char*)>;

    // Neutral values without looking at the system: unknown language and clock, one processor.
    DeviceInfo() = default;
    // Reads the locale from the environment and the processor from /proc and /sys.
    static DeviceInfo Detect();

    const std::string& PackageIdentifier() const { return _packageIdentifier; }
    void SetPackageIdentifier(std::string value) { _packageIdentifier = std::move(value); }
    // The build's version text ("1.0.0" when the build does not give one).
    const std::string& VersionText() const { return _versionText; }
    void SetVersionText(std::string value) { _versionText = std::move(value); }
    // The locale as the system gives it, e.g. "ko_KR.UTF-8"; empty when none is set.
    const std::string& SystemLanguage() const { return _systemLanguage; }
    void SetSystemLanguage(std::string value) { _systemLanguage = std::move(value); }

    // Processor clock in MHz; 0 when unknown.
    int ProcessorFrequencyMhz() const { return _processorFrequencyMhz; }
    void SetProcessorFrequencyMhz(int value) { _processorFrequencyMhz = value; }
    const std::string& ProcessorType() const { return _processorType; }
    void SetProcessorType(std::string value) { _processorType = std::move(value); }
    int ProcessorCount() const { return _processorCount; }
    void SetProcessorCount(int value) { _processorCount = value; }

    const std::string& GraphicsDeviceName() const { return _graphicsDeviceName; }
    void SetGraphicsDeviceName(std::string value) { _graphicsDeviceName = std::move(value); }
    const std::string& GraphicsDeviceType() const { return _graphicsDeviceType; }
    void SetGraphicsDeviceType(std::string value) { _graphicsDeviceType = std::move(value); }
    int GraphicsShaderLevel() const { return _graphicsShaderLevel; }
    void SetGraphicsShaderLevel(int value) { _graphicsShaderLevel = value; }
    int GraphicsMemoryMb() const { return _graphicsMemoryMb; }
    void SetGraphicsMemoryMb(int value) { _graphicsMemoryMb = value; }

    // The first non-empty of LC_ALL, LC_MESSAGES and LANG, the order the C library gives them weight.
    static std::string LanguageFromEnvironment(const EnvironmentLookup& getEnvironment);
    // The clock from /proc/cpuinfo text ("cpu MHz : 2400.000"), rounded; 0 when absent.
    static int FrequencyFromCpuInfo(std::string_view cpuInfo);
    // The clock from a cpufreq file in kHz ("3600000"), in MHz; 0 when unreadable.
    static int FrequencyFromKhzText(std::string_view khzText);
    // The processor's name from /proc/cpuinfo text ("model name", else "Hardware", else "Processor"); empty if absent.
    static std::string TypeFromCpuInfo(std::string_view cpuInfo);

private:
    std::string _packageIdentifier = DEFAULT_PACKAGE_IDENTIFIER;
    std::string _versionText = BuildVersionText();
    std::string _systemLanguage;
    int _processorFrequencyMhz = 0;
    std::string _processorType;
    int _processorCount = 1;
    std::string _graphicsDeviceName = DEFAULT_GRAPHICS_DEVICE_NAME;
    std::string _graphicsDeviceType = "Null";
    int _graphicsShaderLevel = 0;
    int _graphicsMemoryMb = 0;

    static std::string BuildVersionText();
};

} // namespace engine
