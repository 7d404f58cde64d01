#pragma once
#include <functional>
#include <vector>

namespace engine {

// Registry of process-wide state (static hubs, single instances) that tests
// reset between cases. Registration happens in the owners' constructors.
class StaticResets {
public:
    using ResetFn = void (*)(void*);
    static void Register(void* owner, ResetFn reset);
    static void Unregister(void* owner);
    static void ResetAll();

private:
    struct Entry {
        void* owner;
        ResetFn reset;
    };
    static std::vector<Entry>& Entries();
};

} // namespace engine
