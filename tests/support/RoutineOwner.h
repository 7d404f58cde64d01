#pragma once
#include <functional>
#include "engine/core/Behaviour.h"

// A behaviour that owns routines and runs optional per-frame hooks.
class RoutineOwner : public engine::Behaviour {
public:
    std::function<void()> onFrame, onAfterFrame;
    void OnFrame() override {
        if (onFrame) onFrame();
    }
    void OnAfterFrame() override {
        if (onAfterFrame) onAfterFrame();
    }
};
