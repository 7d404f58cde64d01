#pragma once
#include "engine/core/Behaviour.h"

namespace Frameworks::Managers {

// A scene marker for an attribution service; not an analytics adapter.
class TenjinNetwork final : public engine::Behaviour {};

} // namespace Frameworks::Managers
