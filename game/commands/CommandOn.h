#pragma once
#include <type_traits>
#include "engine/core/Callback.h"
#include "engine/core/StaticEvent.h"
#include "engine/core/World.h"
#include "engine/routine/Routine.h"
#include "engine/routine/RoutineScheduler.h"
#include "game/commands/Command.h"

namespace Commands {

// The command that listens to the hub member HUB. Its creation step
// subscribes it, bound to its object, so a destroyed command is never called
// and never has to leave. An announcement runs Self::Execute: a plain one at
// once, a routine started on the command's own object (the steps before its
// first wait run inside the announcement).
template <class Self, engine::StaticEvent<>& HUB>
class CommandOn : public Command {
public:
    void OnCreate() override { HUB.Add(engine::Callback<>::Bind(this, &CommandOn::Run)); }

private:
    void Run() {
        Self& self = static_cast<Self&>(*this);
        if constexpr (std::is_same_v<decltype(self.Execute()), engine::Routine>)
            engine::World::Current().routines().StartRoutine(*this, self.Execute());
        else
            self.Execute();
    }
};

} // namespace Commands
