#pragma once
#include <atomic>
#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <type_traits>
#include <utility>
#include "engine/core/Object.h"

namespace engine {

// A callable with an identity, so it can be found and removed again.
// Two callbacks are equal when they are the same function bound to the same
// object (member functions), the same free function, or copies of one
// callback made from a lambda. An empty callback does nothing when invoked.
// A member function bound to an engine object keeps the object's checked
// handle: it does nothing once the object waits for destruction or is gone,
// and the hubs holding it drop it then, so no one has to unsubscribe it.
template <class... Args>
class Callback {
public:
    Callback() = default;
    Callback(std::nullptr_t) {}

    // A free function: its address is its identity.
    Callback(void (*fn)(Args...)) : _fn(fn) {
        if (fn) SetIdentity(nullptr, &fn, sizeof(fn), Kind::Free);
    }

    // Any other callable (a lambda): identity is shared only by its copies.
    template <
        class F,
        class = std::enable_if_t<std::is_invocable_v<F&, Args...> && !std::is_convertible_v<F, void (*)(Args...)> &&
                                 !std::is_same_v<std::decay_t<F>, Callback>>>
    Callback(F&& f) : _fn(std::forward<F>(f)) {
        std::uint64_t id = NextId();
        SetIdentity(nullptr, &id, sizeof(id), Kind::Unique);
    }
    // Captureless lambdas convert to function pointers; keep them unique too.
    template <class F,
              class = std::enable_if_t<std::is_convertible_v<F, void (*)(Args...)> &&
                                       !std::is_same_v<std::decay_t<F>, void (*)(Args...)> &&
                                       !std::is_same_v<std::decay_t<F>, Callback>>,
              class = void>
    Callback(F&& f) : _fn(std::forward<F>(f)) {
        std::uint64_t id = NextId();
        SetIdentity(nullptr, &id, sizeof(id), Kind::Unique);
    }

    // A member function bound to an object: (object, function) is the identity.
    template <class C>
    static Callback Bind(C* object, void (C::*method)(Args...)) {
        Callback c;
        c._fn = [object, method](Args... a) { (object->*method)(std::forward<Args>(a)...); };
        c.SetIdentity(object, &method, sizeof(method), Kind::Member);
        if constexpr (std::is_base_of_v<Object, C>)
            if (object) c._bound = static_cast<const Object*>(object)->Handle();
        return c;
    }

    void operator()(Args... args) const {
        if (_fn && !IsSilenced()) _fn(std::forward<Args>(args)...);
    }
    // Bound to an engine object that is gone: it will never run again.
    bool IsExpired() const { return !_bound.IsNull() && !Object::Resolve(_bound); }
    // Bound to an engine object that is gone or waits for destruction: it does not run now.
    bool IsSilenced() const {
        if (_bound.IsNull()) return false;
        const Object* object = Object::Resolve(_bound);
        return !object || object->IsAwaitingDestruction();
    }
    explicit operator bool() const { return static_cast<bool>(_fn); }
    bool operator==(const Callback& o) const {
        return _kind == o._kind && _kind != Kind::Empty && _target == o._target && _bound == o._bound &&
            std::memcmp(_key, o._key, sizeof(_key)) == 0;
    }
    bool operator==(std::nullptr_t) const { return !_fn; }
    // The object a member callback is bound to, or nullptr.
    const void* Target() const { return _target; }

private:
    enum class Kind : std::uint8_t { Empty, Free, Member, Unique };
    static std::uint64_t NextId() {
        static std::atomic<std::uint64_t> next{1};
        return next++;
    }
    void SetIdentity(const void* target, const void* key, std::size_t size, Kind kind) {
        _target = target;
        std::memset(_key, 0, sizeof(_key));
        std::memcpy(_key, key, size < sizeof(_key) ? size : sizeof(_key));
        _kind = kind;
    }

    std::function<void(Args...)> _fn;
    const void* _target = nullptr;
    ObjectHandle _bound; // null unless bound to an engine object
    unsigned char _key[16] = {};
    Kind _kind = Kind::Empty;
};

} // namespace engine
