#pragma once
#include <string>

namespace Frameworks::Utils {

// Other apps on the phone, through the mobile bridge: whether one can be
// launched, and launching it. Bridge failures are logged and read as "no".
class MobileNativeUtils {
public:
    MobileNativeUtils() = delete;

    // Whether the package has a launch intent. `urlScheme` is what a system
    // without packages would use; the package bridge does not read it.
    static bool CheckAppInstallation(const std::string& urlScheme, const std::string& bundleId);
    // Starts the package's launch activity; nothing when it has none.
    static void OpenApp(const std::string& urlScheme, const std::string& bundleId);
};

} // namespace Frameworks::Utils
