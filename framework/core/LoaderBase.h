#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Callback.h"

namespace Frameworks::Core {

// The loading scene's component; calls OnLoaderComplete when it hands over.
class LoaderBase : public engine::Behaviour {
public:
    // Assigning replaces any earlier callback.
    engine::Callback<> OnLoaderComplete;
};

} // namespace Frameworks::Core
