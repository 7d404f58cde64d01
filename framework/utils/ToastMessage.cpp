/*
 * Shows a system toast by collecting handles from the mobile bridge and posting a task to the
 * interface thread. ShowToast records the handles and the message in static fields, while the task
 * works from its own captures. A file-level object registers the reset that empties those fields.
 */
#include "framework/utils/ToastMessage.h"
#include <exception>
#include "engine/core/Log.h"
#include "engine/core/StaticResets.h"
#include "engine/platform/PlatformServices.h"

namespace Frameworks::Androids {

namespace {

struct FieldReset {
    FieldReset() {
        engine::StaticResets::Register(this, [](void*) {
            ToastMessage::toastString.clear();
            ToastMessage::currentActivity.reset();
            ToastMessage::playerClass.reset();
            ToastMessage::context.reset();
        });
    }
    ~FieldReset() { engine::StaticResets::Unregister(this); }
    // The object's address is its registration key, so a copy would unregister a key that was not
    // registered.
    FieldReset(const FieldReset&) = delete;
    FieldReset& operator=(const FieldReset&) = delete;
};

const FieldReset fieldReset;

} // namespace

void ToastMessage::ShowToast(const std::string& message) {
    std::shared_ptr<engine::IMobileBridge> bridge = engine::PlatformServices::sharedMobileBridge();
    try {
        // Each handle is needed to get the next. The fields are filled as the calls succeed, so a
        // failure halfway leaves new handles beside the previous message.
        playerClass = bridge->PlayerClass();
        currentActivity = bridge->CurrentActivity(playerClass);
        context = bridge->ApplicationContext(currentActivity);
        toastString = message;
        // The task owns its bridge, context and message: the fields may change before it runs.
        bridge->RunOnUiThread(currentActivity, [bridge, toastContext = context, text = message] {
            bridge->ShowToast(toastContext, text, engine::IMobileBridge::ToastLength::Short);
        });
    } catch (const std::exception& e) {
        engine::Log::Error(std::string("[ToastMessage] ") + e.what());
    }
}

} // namespace Frameworks::Androids
