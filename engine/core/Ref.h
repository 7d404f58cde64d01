#pragma once
#include <cstddef>
#include <functional>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <typeinfo>
#include "engine/core/Object.h"
#include "engine/core/RefRemap.h"
#include "engine/core/TypeName.h"

namespace engine {

// Thrown when code reaches through a null or destroyed reference.
class NullReferenceError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Weak, checked handle to an engine object: an index plus a generation.
// A destroyed object reads as null; equality with nullptr is true then.
// Copying a Ref while a tree is being copied redirects it into the copy.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* object) : _handle(object ? object->Handle() : ObjectHandle{}) {}
    Ref(T& object) : _handle(object.Handle()) {}
    template <class U, class = std::enable_if_t<std::is_base_of_v<T, U> && !std::is_same_v<T, U>>>
    Ref(const Ref<U>& other) : _handle(Remapped(other.Handle())) {}

    Ref(const Ref& other) : _handle(Remapped(other._handle)) {}
    Ref& operator=(const Ref& other) {
        _handle = Remapped(other._handle);
        return *this;
    }

    // The live object, or nullptr when null or destroyed. Valid for one call only.
    T* Get() const {
        // Checked here rather than on the class, so a class can hold a Ref to itself.
        static_assert(std::is_base_of_v<Object, T>, "Ref<T> needs an engine Object type");
        return static_cast<T*>(Object::Resolve(_handle));
    }
    T* operator->() const { return Checked(); }
    T& operator*() const { return *Checked(); }
    explicit operator bool() const { return Get() != nullptr; }
    bool IsAlive() const { return Get() != nullptr; }

    ObjectHandle Handle() const { return _handle; }
    // Two references are equal when they resolve to the same object; every
    // dead or null reference equals every other.
    template <class U>
    bool operator==(const Ref<U>& o) const {
        Object* a = Get();
        Object* b = o.Get();
        return a == b;
    }
    bool operator==(std::nullptr_t) const { return Get() == nullptr; }
    bool operator==(const T* p) const { return Get() == p; }

    // Only for handles known to name a T (e.g. taken from another Ref<T>).
    static Ref FromHandle(ObjectHandle h) {
        Ref r;
        r._handle = h;
        return r;
    }

private:
    static ObjectHandle Remapped(ObjectHandle h) {
        const RefRemap* remap = RefRemap::Active();
        return remap ? remap->Map(h) : h;
    }
    T* Checked() const {
        T* p = Get();
        if (!p) throw NullReferenceError("The " + TypeName(typeid(T)) + " has been destroyed or was never set.");
        return p;
    }
    ObjectHandle _handle;
};

// Down-cast of a reference; null when the object is not a T.
template <class T, class U>
Ref<T> RefCast(const Ref<U>& r) {
    return Ref<T>(dynamic_cast<T*>(r.Get()));
}

} // namespace engine

template <class T>
struct std::hash<engine::Ref<T>> {
    std::size_t operator()(const engine::Ref<T>& r) const noexcept {
        return std::hash<engine::ObjectHandle>()(r.Handle());
    }
};
