#pragma once
#include <string>
#include "engine/platform/IMobileBridge.h"

namespace Frameworks::Androids {

// Short system toasts through the mobile bridge. The fields keep the latest
// request's message and the bridge objects it used until the next request;
// they are cleared by the static resets.
class ToastMessage {
public:
    ToastMessage() = delete;

    static inline std::string toastString;
    static inline engine::IMobileBridge::Handle currentActivity;
    static inline engine::IMobileBridge::Handle playerClass;
    static inline engine::IMobileBridge::Handle context;

    // Hands the toast to the interface thread with its own copy of the message; bridge failures are logged.
    static void ShowToast(const std::string& message);
};

} // namespace Frameworks::Androids
