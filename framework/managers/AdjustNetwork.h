#pragma once
#include "framework/managers/AnalyticsNetwork.h"

namespace Frameworks::Managers {

// Adapter for an outside analytics service; nothing is sent from desktop builds.
class AdjustNetwork final : public SilentAnalyticsNetwork {};

} // namespace Frameworks::Managers
