#pragma once
#include "engine/core/Behaviour.h"

// Base of the tutorial hint animations; Tutorial calls Show and Hide. The
// base does nothing.
class TutorialBase : public engine::Behaviour {
public:
    virtual void Show() {}
    virtual void Hide() {}
};
