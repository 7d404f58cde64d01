#pragma once
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/StaticRef.h"
#include "engine/math/Vector3.h"
#include "framework/core/EnumeratorList.h"
#include "framework/managers/PoolBase.h"

namespace Frameworks::Managers {

// The scene's pools of reusable objects. At creation it makes
// instanceAmount copies of every template under its own object, parked at
// (9999, 9999, 9999), one cycling list per template name; objects are
// handed out in rotation and never given back. An unknown name, or a pool
// with no object, raises std::out_of_range with a "[PoolManager] ..." message.
class PoolManager : public engine::Behaviour {
public:
    using PoolList = Core::EnumeratorList<engine::Ref<PoolBase>>;

    static inline engine::StaticRef<PoolManager> Instance;

    // Templates (scene value), pooled under their scene-object names.
    std::vector<engine::Ref<PoolBase>> poolObjects;
    // A later template of the same name replaces the earlier list.
    std::map<std::string, PoolList, std::less<>> poolInstances;

    void OnCreate() override;

    // The pool's next object, placed (world position, Euler degrees),
    // played and activated.
    PoolBase& PutObject(std::string_view objectName, engine::Vector3 position, engine::Vector3 rotation);
    PoolBase& PutObject(std::string_view objectName, engine::Vector3 position);
    PoolBase& PutObject(const PoolBase& obj, engine::Vector3 position, engine::Vector3 rotation);
    // The pool's next object, untouched.
    PoolBase& GetObject(std::string_view objectName);
    PoolBase& GetObject(const PoolBase& obj);

private:
    PoolBase& NextOf(std::string_view objectName);
};

} // namespace Frameworks::Managers
