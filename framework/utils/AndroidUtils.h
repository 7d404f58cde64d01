#pragma once
#include "engine/core/Behaviour.h"

namespace Frameworks::Androids {

// A scene component that marks where the Android helpers belong; it has no fields and no behaviour.
class AndroidUtils : public engine::Behaviour {};

} // namespace Frameworks::Androids
