/*
 * Stands in for the phone's application classes on a desktop. The handles it gives out are plain
 * objects that carry only a descriptive text, and a later call checks just that its handle is not
 * null. Toasts are the one operation with a visible result: they go to the log and to a shared
 * queue, stamped with the clock's time.
 */
#include "engine/platform/DesktopMobileBridge.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace engine {

// A null queue is replaced by a new one, so Toasts() and ShowToast can dereference it unchecked.
DesktopMobileBridge::DesktopMobileBridge(std::shared_ptr<ToastQueue> toasts, Clock clock)
    : _toasts(toasts ? std::move(toasts) : std::make_shared<ToastQueue>()), _clock(std::move(clock)) {
    if (!_clock)
        _clock = [] {
            // The world is looked up at each reading, so the clock follows whichever world is
            // current then.
            World* world = World::CurrentOrNull();
            return world ? world->time().realtimeSinceStartup : 0.0;
        };
}

IMobileBridge::Handle DesktopMobileBridge::Require(const Handle& handle, const char* what) {
    if (!handle) throw MobileBridgeError(std::string("[DesktopMobileBridge] No ") + what + " was given.");
    return handle;
}

IMobileBridge::Handle DesktopMobileBridge::PlayerClass() { return std::make_shared<MobileObject>(PLAYER_CLASS_NAME); }

IMobileBridge::Handle DesktopMobileBridge::CurrentActivity(const Handle& playerClass) {
    Require(playerClass, "player class");
    return std::make_shared<MobileObject>("desktop activity");
}

IMobileBridge::Handle DesktopMobileBridge::ApplicationContext(const Handle& activity) {
    Require(activity, "activity");
    return std::make_shared<MobileObject>("desktop application context");
}

IMobileBridge::Handle DesktopMobileBridge::PackageManager(const Handle& activity) {
    Require(activity, "activity");
    return std::make_shared<MobileObject>("desktop package manager");
}

IMobileBridge::Handle DesktopMobileBridge::LaunchIntentForPackage(const Handle& packageManager, const std::string&) {
    Require(packageManager, "package manager");
    // Null means no launch intent; passing it on to StartActivity throws there.
    return nullptr;
}

void DesktopMobileBridge::StartActivity(const Handle& activity, const Handle& intent) {
    Require(activity, "activity");
    Require(intent, "intent");
    Log::Info("[DesktopMobileBridge] No app is started on a desktop: " + intent->Description());
}

void DesktopMobileBridge::RunOnUiThread(const Handle& activity, std::function<void()> task) {
    Require(activity, "activity");
    // The task has finished when this returns, and anything it throws reaches the caller.
    if (task) task();
}

void DesktopMobileBridge::ShowToast(const Handle& context, const std::string& message, ToastLength length) {
    // A missing context is logged here instead of going through Require, because ShowToast must
    // not throw for it.
    if (!context) {
        Log::Error("[DesktopMobileBridge] No context was given; toast dropped : " + message);
        return;
    }
    Log::Info("[DesktopMobileBridge] Toast : " + message);
    const double seconds = length == ToastLength::Long ? ToastQueue::LONG_SECONDS : ToastQueue::SHORT_SECONDS;
    if (!_toasts->Post(message, seconds, _clock()))
        Log::Error("[DesktopMobileBridge] Too many toasts waiting; dropped : " + message);
}

} // namespace engine
