/*
 * Holds the process's platform services in one State and builds each default the first time its
 * getter finds an empty slot. A setter fills the slot with a replacement, and Reset empties the
 * slots so that the defaults are built again on the next use. The getters return references into
 * that State, so a reference must not be kept across a setter call or Reset unless something else
 * owns the object. The slots are read and filled without a lock.
 */
#include "engine/platform/PlatformServices.h"
#include "engine/core/Log.h"
#include "engine/core/StaticResets.h"
#include "engine/core/Trace.h"
#include "engine/platform/DesktopMobileBridge.h"
#include "engine/platform/LocalGameService.h"
#include "engine/platform/PublisherReports.h"
#include "engine/platform/RecordingHaptics.h"

namespace engine {

// A null pointer means "not built yet". Services that are passed in or handed out as shared
// handles are shared_ptr; the others belong to State alone.
struct PlatformServices::State {
    std::shared_ptr<IHaptics> haptics;
    std::unique_ptr<DeviceInfo> device;
    std::unique_ptr<AddressOpener> opener;
    std::shared_ptr<IPublisherSdk> publisher;
    std::shared_ptr<IGameService> gameService;
    std::shared_ptr<IMobileBridge> mobileBridge;
    std::shared_ptr<ToastQueue> toasts;
    std::unique_ptr<DisplaySettings> display;
    RuntimePlatform platform = RuntimePlatform::Desktop;
};

static std::shared_ptr<IHaptics> MakeDesktopHaptics() {
    auto h = std::make_shared<RecordingHaptics>();
    h->SetListener([](IHaptics::Kind kind) {
        // The trace's record is built only when there is a trace (building it takes the heap).
        if (!Trace::IsEnabled()) return;
        // A kind without a name is traced as "unknown", since a null pointer cannot be turned into
        // a JSON string.
        const char* name = IHaptics::KindName(kind);
        Trace::Write("haptic", {{"type", name ? name : "unknown"}});
    });
    h->SetLogSink([](const std::string& line) { Log::Info(line); });
    return h;
}

// Created on first use and never deleted, so it can still be reached while other static objects
// are destroyed. The static initialiser runs once, so the reset callback is registered once, and
// it stays valid because Reset empties the State without replacing it.
PlatformServices::State& PlatformServices::Get() {
    static State* state = [] {
        auto* s = new State();
        StaticResets::Register(s, [](void*) { PlatformServices::Reset(); });
        return s;
    }();
    return *state;
}

IHaptics& PlatformServices::haptics() {
    State& s = Get();
    if (!s.haptics) s.haptics = MakeDesktopHaptics();
    return *s.haptics;
}

// Passing null brings the desktop default back at the next haptics() call. The other setters that
// take a shared_ptr work the same way.
void PlatformServices::SetHaptics(std::shared_ptr<IHaptics> haptics) { Get().haptics = std::move(haptics); }

DeviceInfo& PlatformServices::deviceInfo() {
    State& s = Get();
    // Detection runs once, at first use, and not at all if SetDeviceInfo came first.
    if (!s.device) s.device = std::make_unique<DeviceInfo>(DeviceInfo::Detect());
    return *s.device;
}

// Makes a new object instead of assigning to the old one, so references from earlier deviceInfo()
// calls are left dangling.
void PlatformServices::SetDeviceInfo(DeviceInfo info) { Get().device = std::make_unique<DeviceInfo>(std::move(info)); }

AddressOpener& PlatformServices::addressOpener() {
    State& s = Get();
    if (!s.opener) s.opener = std::make_unique<AddressOpener>();
    return *s.opener;
}

IPublisherSdk& PlatformServices::publisher() {
    State& s = Get();
    if (!s.publisher) s.publisher = std::make_shared<PublisherReports>();
    return *s.publisher;
}

void PlatformServices::SetPublisher(std::shared_ptr<IPublisherSdk> publisher) {
    Get().publisher = std::move(publisher);
}

IGameService& PlatformServices::gameService() {
    State& s = Get();
    if (!s.gameService) s.gameService = std::make_shared<LocalGameService>();
    return *s.gameService;
}

void PlatformServices::SetGameService(std::shared_ptr<IGameService> service) { Get().gameService = std::move(service); }

std::shared_ptr<IMobileBridge> PlatformServices::sharedMobileBridge() {
    State& s = Get();
    // The default bridge is given the queue that toasts() returns, creating it if needed, so
    // toasts posted through the bridge reach whatever draws that queue.
    if (!s.mobileBridge) s.mobileBridge = std::make_shared<DesktopMobileBridge>(sharedToasts());
    return s.mobileBridge;
}

// The temporary handle ends with this statement; the object lives on because State holds it too.
IMobileBridge& PlatformServices::mobileBridge() { return *sharedMobileBridge(); }

void PlatformServices::SetMobileBridge(std::shared_ptr<IMobileBridge> bridge) {
    Get().mobileBridge = std::move(bridge);
}

std::shared_ptr<ToastQueue> PlatformServices::sharedToasts() {
    State& s = Get();
    if (!s.toasts) s.toasts = std::make_shared<ToastQueue>();
    return s.toasts;
}

ToastQueue& PlatformServices::toasts() { return *sharedToasts(); }

DisplaySettings& PlatformServices::displaySettings() {
    State& s = Get();
    if (!s.display) s.display = std::make_unique<DisplaySettings>();
    return *s.display;
}

RuntimePlatform PlatformServices::platform() { return Get().platform; }

void PlatformServices::SetPlatform(RuntimePlatform platform) { Get().platform = platform; }

// Drops this class's ownership only: a bridge or toast queue still held through a shared handle
// lives until that handle goes, while later getter calls build new ones.
void PlatformServices::Reset() {
    State& s = Get();
    s.gameService.reset();
    s.mobileBridge.reset();
    s.toasts.reset();
    s.display.reset();
    s.platform = RuntimePlatform::Desktop;
    s.publisher.reset();
    s.haptics.reset();
    s.device.reset();
    s.opener.reset();
}

} // namespace engine
