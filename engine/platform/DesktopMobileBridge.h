#pragma once
#include <functional>
#include <memory>
#include "engine/platform/IMobileBridge.h"
#include "engine/platform/ToastQueue.h"

namespace engine {

// The mobile bridge on a desktop: there is no other app, so no package has a
// launch intent and nothing is started. Interface-thread tasks run at once on
// the calling thread. A toast is logged ("[DesktopMobileBridge] Toast : <message>")
// and posted to the toast queue, timed by the clock (real seconds).
class DesktopMobileBridge final : public IMobileBridge {
public:
    using Clock = std::function<double()>;

    // The default clock is the current world's real time (0 without a world).
    explicit DesktopMobileBridge(std::shared_ptr<ToastQueue> toasts, Clock clock = {});

    Handle PlayerClass() override;
    Handle CurrentActivity(const Handle& playerClass) override;
    Handle ApplicationContext(const Handle& activity) override;
    Handle PackageManager(const Handle& activity) override;
    Handle LaunchIntentForPackage(const Handle& packageManager, const std::string& packageName) override;
    void StartActivity(const Handle& activity, const Handle& intent) override;
    void RunOnUiThread(const Handle& activity, std::function<void()> task) override;
    void ShowToast(const Handle& context, const std::string& message, ToastLength length) override;

    ToastQueue& Toasts() { return *_toasts; }

private:
    static Handle Require(const Handle& handle, const char* what);
    std::shared_ptr<ToastQueue> _toasts;
    Clock _clock;
};

} // namespace engine
