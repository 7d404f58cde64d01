#pragma once
#include <string>
#include <vector>
#include "engine/core/Ref.h"
#include "framework/managers/EffectBase.h"

namespace Frameworks::Managers {

// The ready instances of one effect template, handed out in turn.
class EffectHolder {
public:
    // The template's scene-object name.
    std::string name;
    std::vector<engine::Ref<EffectBase>> instances;
    int index = 0;

    // Steps to the following instance (wrapping) and gives it: with several
    // instances the first call gives the second. Raises std::out_of_range
    // when there are no instances, std::runtime_error when that instance has
    // been destroyed.
    EffectBase& next();
};

} // namespace Frameworks::Managers
