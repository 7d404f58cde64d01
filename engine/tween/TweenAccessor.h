#pragma once
#include <cstddef>
#include <memory>
#include <new>
#include <type_traits>
#include <utility>
#include "engine/tween/TweenValue.h"

namespace engine {

class Object;

// How a pooled tween reads and writes its value: three plain functions and a
// small context in the slot, holding what the tween's getter and setter
// captured. A pair that fits the context (up to two pointers between them;
// captureless ones take no room) lives in it, so each write is one direct
// call into the setter's own code; a larger pair lives on the heap (made at
// creation, never while stepping) and the context holds the pointer.
struct TweenAccessor {
    static constexpr std::size_t CONTEXT_SIZE = 16;
    struct alignas(8) Context {
        unsigned char bytes[CONTEXT_SIZE];
    };

    void (*read)(Context& context, Object* target, float* out);
    void (*write)(Context& context, Object* target, const float* in);
    // Ends what the context holds; null when nothing needs ending.
    void (*release)(Context& context);

    // Accessors whose getter and setter fit the context, and may be moved
    // there without throwing, live in it.
    template <class A>
    static constexpr bool FITS = sizeof(A) <= CONTEXT_SIZE &&
        alignof(A) <= alignof(Context) && std::is_nothrow_move_constructible_v<A>;

    // What creation keeps an accessor in until a slot is taken: the accessor
    // itself when it fits, else its heap copy, so nothing throws once the slot is held.
    template <class A>
    using Prepared = std::conditional_t<FITS<A>, A, std::unique_ptr<A>>;

    template <class A>
    static Prepared<A> Prepare(A&& access) {
        if constexpr (FITS<A>)
            return std::move(access);
        else
            return std::make_unique<A>(std::move(access));
    }

    // Moves a prepared accessor into `context`; returns the functions that reach it.
    template <class A>
    static const TweenAccessor* Store(Context& context, A&& access) noexcept {
        ::new (static_cast<void*>(context.bytes)) A(std::move(access));
        using I = Inline<A>;
        static constexpr TweenAccessor FUNCTIONS{&I::Read, &I::Write,
                                                 std::is_trivially_destructible_v<A> ? nullptr : &I::Release};
        return &FUNCTIONS;
    }
    template <class A>
    static const TweenAccessor* Store(Context& context, std::unique_ptr<A>&& box) noexcept {
        ::new (static_cast<void*>(context.bytes)) A*(box.release());
        using B = Boxed<A>;
        static constexpr TweenAccessor FUNCTIONS{&B::Read, &B::Write, &B::Release};
        return &FUNCTIONS;
    }

private:
    template <class A>
    struct Inline {
        static A& Of(Context& c) { return *std::launder(reinterpret_cast<A*>(c.bytes)); }
        static void Read(Context& c, Object* target, float* out) { Of(c).Read(target, out); }
        static void Write(Context& c, Object* target, const float* in) { Of(c).Write(target, in); }
        static void Release(Context& c) { std::destroy_at(&Of(c)); }
    };
    template <class A>
    struct Boxed {
        static A& Of(Context& c) { return **std::launder(reinterpret_cast<A**>(c.bytes)); }
        static void Read(Context& c, Object* target, float* out) { Of(c).Read(target, out); }
        static void Write(Context& c, Object* target, const float* in) { Of(c).Write(target, in); }
        static void Release(Context& c) { delete &Of(c); }
    };
};

// A value read through free callables: getter V(), setter void(V).
template <class V, class G, class S>
struct FreeAccess {
    [[no_unique_address]] G get;
    [[no_unique_address]] S set;
    void Read(Object*, float* out) { TweenValueTraits<V>::Pack(get(), out); }
    void Write(Object*, const float* in) { set(TweenValueTraits<V>::Unpack(in)); }
};

// A value of an engine object: getter V(T&), setter void(T&, V).
template <class T, class V, class G, class S>
struct MemberAccess {
    [[no_unique_address]] G get;
    [[no_unique_address]] S set;
    void Read(Object* target, float* out) { TweenValueTraits<V>::Pack(get(*static_cast<T*>(target)), out); }
    void Write(Object* target, const float* in) { set(*static_cast<T*>(target), TweenValueTraits<V>::Unpack(in)); }
};

} // namespace engine
