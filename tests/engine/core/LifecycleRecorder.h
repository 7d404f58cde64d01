#pragma once
#include <string>
#include <vector>
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"

// Appends "<name>:<hook>@<frame>" to a shared journal for every hook.
class LifecycleRecorder : public engine::Behaviour {
public:
    // Recorders made without a journal write to this one, so the creation
    // hooks that run inside AddComponent are seen too.
    static inline std::vector<std::string>* defaultJournal = nullptr;
    std::vector<std::string>* journal = nullptr;
    std::string label;
    bool throwInFrame = false;

    void OnCreate() override { Note("create"); }
    void OnEnabled() override { Note("enable"); }
    void OnDisabled() override { Note("disable"); }
    void OnFirstFrame() override { Note("first"); }
    void OnFrame() override {
        Note("frame");
        if (throwInFrame) throw std::runtime_error("[" + gameObject().name + "] boom");
    }
    void OnAfterFrame() override { Note("after"); }
    void OnFixedStep() override { Note("fixed"); }
    void OnDestroyed() override { Note("destroyed"); }
    void OnImmediateGui() override { Note("gui"); }
    void OnFocusChange(bool f) override { Note(f ? "focus-in" : "focus-out"); }
    void OnQuit() override { Note("quit"); }

private:
    void Note(const char* hook) {
        auto* j = journal ? journal : defaultJournal;
        const std::string& who = label.empty() ? gameObject().name : label;
        if (j) j->push_back(who + ":" + hook + "@" + std::to_string(engine::Time::frameCount()));
    }
};
