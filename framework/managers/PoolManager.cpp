/*
 * Fills one rotating list of copies per template name at creation, then serves requests from those
 * lists. Each request, whether by name or by object, ends in NextOf, so fetching an object uses up
 * a turn just as placing one does. Nothing records whether an object is still in use: with 10
 * copies, the eleventh request gets the first one again.
 */
#include "framework/managers/PoolManager.h"
#include <stdexcept>
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace Frameworks::Managers {

void PoolManager::OnCreate() {
    Instance = this;
    for (const auto& ref : poolObjects) {
        PoolBase* templ = ref.Get();
        if (!templ) {
            engine::Log::Error("[PoolManager] A pool template is missing; it is skipped.");
            continue;
        }
        PoolList& list = poolInstances[templ->gameObject().name];
        // With two templates of one name and 10 copies each, 20 objects are made but only the last
        // 10 can be handed out.
        list = PoolList();
        // An amount of 0 or less still leaves the name registered, so NextOf reports an empty
        // pool, not an unknown name.
        for (int i = 0; i < templ->instanceAmount; ++i) {
            PoolBase& copy = templ->Clone();
            copy.gameObject().SetParent(&gameObject());
            copy.transform().SetPosition({9999, 9999, 9999});
            list.Add(engine::Ref<PoolBase>(&copy));
        }
    }
}

PoolBase& PoolManager::NextOf(std::string_view objectName) {
    auto it = poolInstances.find(objectName);
    if (it == poolInstances.end())
        throw std::out_of_range("[PoolManager] There is no pool named '" + std::string(objectName) +
                                "' in PoolManager.");
    if (it->second.empty())
        throw std::out_of_range("[PoolManager] The pool '" + std::string(objectName) + "' holds no object.");
    PoolBase* obj = it->second.next().Get();
    if (!obj)
        throw std::runtime_error("[PoolManager] An object of the pool '" + std::string(objectName) +
                                 "' has been destroyed.");
    return *obj;
}

PoolBase& PoolManager::PutObject(std::string_view objectName, engine::Vector3 position, engine::Vector3 rotation) {
    PoolBase& obj = NextOf(objectName);
    obj.transform().SetPosition(position);
    obj.transform().SetEulerAngles(rotation);
    // Play() runs before activation, so an override cannot count on the object being active yet.
    obj.Play();
    obj.gameObject().SetActive(true);
    return obj;
}

PoolBase& PoolManager::PutObject(std::string_view objectName, engine::Vector3 position) {
    return PutObject(objectName, position, engine::Vector3::Zero());
}

PoolBase& PoolManager::PutObject(const PoolBase& obj, engine::Vector3 position, engine::Vector3 rotation) {
    // Only the name of obj is used; the object placed is the pool's next one, which need not be
    // obj.
    return PutObject(obj.gameObject().name, position, rotation);
}

PoolBase& PoolManager::GetObject(std::string_view objectName) { return NextOf(objectName); }

PoolBase& PoolManager::GetObject(const PoolBase& obj) { return GetObject(obj.gameObject().name); }

} // namespace Frameworks::Managers
