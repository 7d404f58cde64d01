#pragma once
#include "framework/managers/AnalyticsNetwork.h"

namespace Frameworks::Managers {

// Adapter for an outside analytics service; nothing is sent from desktop builds.
class GameAnalyticsNetwork final : public SilentAnalyticsNetwork {};

} // namespace Frameworks::Managers
