#pragma once
#include <memory>
#include "engine/platform/AddressOpener.h"
#include "engine/platform/DeviceInfo.h"
#include "engine/platform/IHaptics.h"
#include "engine/platform/IPublisherSdk.h"

namespace engine {

// The platform facilities the game reaches for, one instance each. The
// defaults are the desktop ones: haptic requests are recorded (and traced),
// addresses are recorded instead of opened. The app or a test may replace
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
    static void Reset();

private:
    struct State;
    static State& Get();
};

} // namespace engine
