#pragma once
#include <memory>
#include "engine/core/GameObject.h"

namespace engine {

class RefRemap;

// Deep copy of an object tree. Every component is copied with its copy
// constructor while a RefRemap is active, so every Ref that pointed inside
// the source tree points at the matching object of the copy, and Refs to
// outside objects stay as they were. The copy is detached and not created.
class ObjectCopier {
public:
    static std::unique_ptr<GameObject> Copy(const GameObject& source);

private:
    static void Reserve(const GameObject& g, RefRemap& remap);
    static std::unique_ptr<GameObject> Build(const GameObject& g, const RefRemap& remap);
};

} // namespace engine
