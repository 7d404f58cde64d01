#pragma once

namespace Frameworks::Core {

// How a delayed call (DelayedCaller) runs; the defaults are those of every
// call the game makes.
struct DelayedCallOptions {
    bool killable = true; // recorded, so that KillOf, KillEvery and Kill can cancel it
    bool isLoop = false; // fires every period until cancelled
    bool ignoreTimeScale = false; // counts real time instead of game time
};

} // namespace Frameworks::Core
