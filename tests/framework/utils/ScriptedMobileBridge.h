/*
 * Stands in for the phone's native side in tests, with answers taken from public fields that the
 * test fills in. Most calls go through Make, which records the call, throws if it is the one
 * chosen to fail, and otherwise creates a handle. The bridge watches its handles through weak
 * pointers, so LiveHandles can show whether the caller released them.
 */
#pragma once
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>
#include "engine/platform/IMobileBridge.h"

// A phone as the test describes it: installed packages with or without a
// launcher entry, a call that fails on demand, interface-thread tasks held
// until Run(), and every call and toast recorded.
class ScriptedMobileBridge : public engine::IMobileBridge {
public:
    std::map<std::string, bool> packages; // name -> has a launcher entry
    std::string failingCall; // the call that throws, e.g. "LaunchIntentForPackage"
    // A call is recorded before it can fail, so a failing call appears here too.
    std::vector<std::string> calls;
    std::vector<std::string> started;
    std::vector<std::string> toasts;
    std::vector<std::function<void()>> uiTasks;
    // Weak, so that this record does not itself keep a handle alive and spoil the count.
    std::vector<std::weak_ptr<engine::MobileObject>> handed;

    Handle PlayerClass() override { return Make("PlayerClass", "player class"); }
    Handle CurrentActivity(const Handle&) override { return Make("CurrentActivity", "activity"); }
    Handle ApplicationContext(const Handle&) override { return Make("ApplicationContext", "context"); }
    Handle PackageManager(const Handle&) override { return Make("PackageManager", "package manager"); }
    Handle LaunchIntentForPackage(const Handle&, const std::string& name) override {
        // Make runs before the lookup, so the call is recorded and can fail for unknown packages
        // too. For a package without a launcher entry the new intent is dropped on return and no
        // longer counts as live.
        Handle intent = Make("LaunchIntentForPackage", "intent for " + name);
        auto it = packages.find(name);
        return it != packages.end() && it->second ? intent : nullptr;
    }
    void StartActivity(const Handle&, const Handle& intent) override {
        // The empty text means no handle is made. This must come before push_back, so that a
        // failing start leaves no entry. The intent must not be null, since its description is
        // read next.
        Make("StartActivity", "");
        started.push_back(intent->Description());
    }
    void RunOnUiThread(const Handle&, std::function<void()> task) override {
        Make("RunOnUiThread", "");
        uiTasks.push_back(std::move(task));
    }
    void ShowToast(const Handle& context, const std::string& message, ToastLength length) override {
        // Recorded directly and not through Make, so failingCall has no effect on toasts.
        calls.push_back("ShowToast");
        toasts.push_back(message + (length == ToastLength::Short ? " (short)" : " (long)") +
                         (context ? "" : " without context"));
    }
    void Run() {
        // The list is moved out first. A task that queues another one then adds to the emptied
        // list, not to the one being looped over, and the new task waits for the next Run.
        auto tasks = std::move(uiTasks);
        for (auto& task : tasks) task();
    }
    // Handles still held by someone.
    int LiveHandles() const {
        int live = 0;
        for (const auto& h : handed) live += !h.expired();
        return live;
    }

private:
    // Returns null when the text is empty, for calls that have no result.
    Handle Make(const std::string& call, const std::string& what) {
        calls.push_back(call);
        if (call == failingCall) throw engine::MobileBridgeError("java.lang.SecurityException in " + call);
        if (what.empty()) return nullptr;
        auto handle = std::make_shared<engine::MobileObject>(what);
        handed.push_back(handle);
        return handle;
    }
};
