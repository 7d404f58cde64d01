#pragma once
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include "engine/platform/MobileObject.h"

namespace engine {

// Thrown by a bridge operation that the phone system's runtime refused.
class MobileBridgeError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The bridge into the phone system's application classes, starting from the
// engine's player class and its current activity. Each operation stands for
// one call of the runtime; a failing call throws MobileBridgeError. Handles
// are null for "none". Main thread, except the tasks run on the interface thread.
class IMobileBridge {
public:
    using Handle = std::shared_ptr<MobileObject>;
    enum class ToastLength { Short = 0, Long = 1 };

    // The engine's player class, which offers the static field "currentActivity".
    static constexpr const char* PLAYER_CLASS_NAME = "org.knifeline.engine.PlayerActivity";

    virtual ~IMobileBridge() = default;
    virtual Handle PlayerClass() = 0;
    // The player class's static "currentActivity".
    virtual Handle CurrentActivity(const Handle& playerClass) = 0;
    // The activity's "getApplicationContext".
    virtual Handle ApplicationContext(const Handle& activity) = 0;
    // The activity's "getPackageManager".
    virtual Handle PackageManager(const Handle& activity) = 0;
    // The package manager's "getLaunchIntentForPackage"; null when the package has no launch intent.
    virtual Handle LaunchIntentForPackage(const Handle& packageManager, const std::string& packageName) = 0;
    // The activity's "startActivity".
    virtual void StartActivity(const Handle& activity, const Handle& intent) = 0;
    // The activity's "runOnUiThread": the task runs later on the interface thread and owns what it captured.
    virtual void RunOnUiThread(const Handle& activity, std::function<void()> task) = 0;
    // On the interface thread: "makeText" of the toast class with the context, the message and the length, then
    // "show". Reports its own failures there and does not throw.
    virtual void ShowToast(const Handle& context, const std::string& message, ToastLength length) = 0;
};

} // namespace engine
