#pragma once
#include "engine/core/Ref.h"
#include "engine/core/StaticResets.h"

namespace engine {

// A process-wide reference such as a manager's `Instance`; reads as null
// once its object is destroyed, and is nulled by StaticResets::ResetAll.
template <class T>
class StaticRef : public Ref<T> {
public:
    StaticRef() {
        StaticResets::Register(this, [](void* self) { static_cast<StaticRef*>(self)->Ref<T>::operator=(nullptr); });
    }
    ~StaticRef() { StaticResets::Unregister(this); }
    StaticRef(const StaticRef&) = delete;
    StaticRef& operator=(const StaticRef&) = delete;
    StaticRef& operator=(const Ref<T>& r) {
        Ref<T>::operator=(r);
        return *this;
    }
    StaticRef& operator=(T* p) {
        Ref<T>::operator=(Ref<T>(p));
        return *this;
    }
};

} // namespace engine
