#pragma once
#include "engine/core/Behaviour.h"

namespace Frameworks::UI::Components {

// While its object is active, the input-blocking element of the canvas (its
// full-screen graphic that catches hits is scene content). It stops only
// canvas pointer handling; the game's raw pointer input is not affected.
// It switches itself off when first created, so it starts unblocked.
class BlockerUI : public engine::Behaviour {
public:
    // Activates the object; repeating is harmless.
    void Block();
    // Deactivates the object; repeating is harmless.
    void Unblock();

    void OnCreate() override;

private:
    // Set while Block itself switches the object on: the first creation then
    // happens inside Block and must not undo it.
    bool _blocking = false;
};

} // namespace Frameworks::UI::Components
