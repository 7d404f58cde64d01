/*
 * Asks the phone's package manager, through the mobile bridge, for an app's launch intent, and
 * either reports whether there is one or starts it. Both entry points share FindLaunchIntent, and
 * a standard exception from the lookup or the start ends up in the log.
 */
#include "framework/utils/MobileNativeUtils.h"
#include <exception>
#include "engine/core/Log.h"
#include "engine/platform/PlatformServices.h"

namespace Frameworks::Utils {

namespace {

// Keeps the handles of one lookup together, because OpenApp needs the activity as well as the
// intent.
struct Lookup {
    engine::IMobileBridge::Handle playerClass;
    engine::IMobileBridge::Handle activity;
    engine::IMobileBridge::Handle packageManager;
    engine::IMobileBridge::Handle intent;
};

// Throws what the bridge throws.
Lookup FindLaunchIntent(engine::IMobileBridge& bridge, const std::string& bundleId) {
    Lookup found;
    // The order is fixed: each call takes the handle that the one before it returned.
    found.playerClass = bridge.PlayerClass();
    found.activity = bridge.CurrentActivity(found.playerClass);
    found.packageManager = bridge.PackageManager(found.activity);
    found.intent = bridge.LaunchIntentForPackage(found.packageManager, bundleId);
    return found;
}

} // namespace

bool MobileNativeUtils::CheckAppInstallation(const std::string&, const std::string& bundleId) {
    try {
        // The temporary Lookup ends with this statement, so no handle outlives the check.
        return FindLaunchIntent(engine::PlatformServices::mobileBridge(), bundleId).intent != nullptr;
    } catch (const std::exception& e) {
        engine::Log::Error(std::string("[MobileNativeUtils] ") + e.what());
        return false;
    }
}

void MobileNativeUtils::OpenApp(const std::string&, const std::string& bundleId) {
    engine::IMobileBridge& bridge = engine::PlatformServices::mobileBridge();
    try {
        Lookup found = FindLaunchIntent(bridge, bundleId);
        if (found.intent) bridge.StartActivity(found.activity, found.intent);
        // The handles are released here, when `found` goes.
    } catch (const std::exception& e) {
        engine::Log::Error(std::string("[MobileNativeUtils] ") + e.what());
    }
}

} // namespace Frameworks::Utils
