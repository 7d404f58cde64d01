#pragma once
#include <memory>
#include "engine/platform/AddressOpener.h"
#include "engine/platform/DeviceInfo.h"
#include "engine/platform/DisplaySettings.h"
#include "engine/platform/IGameService.h"
#include "engine/platform/IHaptics.h"
#include "engine/platform/IMobileBridge.h"
#include "engine/platform/IPublisherSdk.h"
#include "engine/platform/RuntimePlatform.h"
#include "engine/platform/ToastQueue.h"

namespace engine {

// The platform facilities the game reaches for, one instance each. The
// defaults are the desktop ones: haptic requests are recorded (and traced),
// addresses are recorded instead of opened, the game service is a local
// profile, toasts are queued for the screen. The app or a test may replace
// any of them; Reset restores the defaults.
class PlatformServices {
public:
    static IHaptics& haptics();
    static void SetHaptics(std::shared_ptr<IHaptics> haptics);
    static DeviceInfo& deviceInfo();
    static void SetDeviceInfo(DeviceInfo info);
    static AddressOpener& addressOpener();
    // Desktop default: PublisherReports (trace, plus a reports file when set).
    static IPublisherSdk& publisher();
    static void SetPublisher(std::shared_ptr<IPublisherSdk> publisher);
    // Desktop default: LocalGameService with the default profile and no store file.
    static IGameService& gameService();
    static void SetGameService(std::shared_ptr<IGameService> service);
    // Desktop default: DesktopMobileBridge posting to toasts().
    static IMobileBridge& mobileBridge();
    // The same bridge, for work that may outlive a later SetMobileBridge (interface-thread tasks).
    static std::shared_ptr<IMobileBridge> sharedMobileBridge();
    static void SetMobileBridge(std::shared_ptr<IMobileBridge> bridge);
    // The toasts waiting or on screen, for whatever draws them.
    static ToastQueue& toasts();
    static std::shared_ptr<ToastQueue> sharedToasts();
    // The screen resolution requested by the game.
    static DisplaySettings& displaySettings();
    // Desktop unless set.
    static RuntimePlatform platform();
    static void SetPlatform(RuntimePlatform platform);
    static void Reset();

private:
    struct State;
    static State& Get();
};

} // namespace engine
