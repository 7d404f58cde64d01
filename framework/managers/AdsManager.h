#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/StaticRef.h"

namespace Frameworks::Managers {

class AdsManager : public engine::Behaviour {
public:
    static inline engine::StaticRef<AdsManager> Instance;
    void OnCreate() override { Instance = this; }
    // Opens the mediator's own debug screen.
    virtual void OpenDebugMode() {}
};

} // namespace Frameworks::Managers
