#pragma once
#include <memory>
#include <string>
#include "engine/core/Component.h"
#include "engine/core/FrameSystem.h"
#include "engine/core/Ref.h"

namespace engine {

class World;

// Keeps a frame system registered in its world for as long as this
// component lives. Installed on an object of the world's asset store, it
// goes, and the system with it, when the world ends; Remove takes it out
// earlier. For systems that something outside the world (a window, a page)
// plugs into the world's frame.
class SystemHolder : public Component {
public:
    SystemHolder(World& world, std::unique_ptr<FrameSystem> system);
    ~SystemHolder() override;
    SystemHolder(const SystemHolder&) = delete;
    SystemHolder& operator=(const SystemHolder&) = delete;

    FrameSystem& system() const { return *_system; }

    // Puts `system` into `world` on a new asset-store object named `name`; returns its holder. Only the
    // current world has an asset store to add to: any other gets nothing (null, and an error line).
    static Ref<SystemHolder> Install(World& world, std::string name, std::unique_ptr<FrameSystem> system);
    // Takes a holder's system out of its world now and destroys the holder's object; a stale holder does nothing.
    static void Remove(Ref<SystemHolder>& holder);

private:
    World& _world;
    std::unique_ptr<FrameSystem> _system;
};

} // namespace engine
