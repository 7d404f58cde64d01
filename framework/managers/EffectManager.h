#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/StaticRef.h"

namespace Frameworks::Managers {

class EffectManager : public engine::Behaviour {
public:
    static inline engine::StaticRef<EffectManager> Instance;
    void OnCreate() override { Instance = this; }
};

} // namespace Frameworks::Managers
