#pragma once
#include "framework/managers/AnalyticsNetwork.h"

namespace Frameworks::Managers {

// Passes level start and finish to the publisher's reporting service.
class OrvaneNetwork final : public SilentAnalyticsNetwork {
public:
    void LevelEvent(LevelEventType levelEventType, int level, int score) override;
};

} // namespace Frameworks::Managers
