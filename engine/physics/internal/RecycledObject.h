#pragma once
#include <memory>
#include <new>
#include <utility>

namespace engine::physics_internal {

// An object built in storage that outlives it: made, unmade and made again
// (a simulation object of a record that is reused) without touching the
// heap after the first time. Reads like a unique_ptr while made.
template <class T>
class RecycledObject {
public:
    RecycledObject() = default;
    RecycledObject(const RecycledObject&) = delete;
    RecycledObject& operator=(const RecycledObject&) = delete;
    RecycledObject(RecycledObject&& other) noexcept
        : _storage(std::exchange(other._storage, nullptr)), _made(std::exchange(other._made, false)) {}
    RecycledObject& operator=(RecycledObject&& other) noexcept {
        if (this != &other) {
            Free();
            _storage = std::exchange(other._storage, nullptr);
            _made = std::exchange(other._made, false);
        }
        return *this;
    }
    ~RecycledObject() { Free(); }

    template <class... Args>
    T& Make(Args&&... args) {
        reset();
        if (!_storage) _storage = static_cast<T*>(::operator new(sizeof(T), std::align_val_t(alignof(T))));
        new (_storage) T(std::forward<Args>(args)...);
        _made = true;
        return *_storage;
    }
    // Unmakes the object and keeps its storage.
    void reset() {
        if (_made) _storage->~T();
        _made = false;
    }

    T* get() const { return _made ? _storage : nullptr; }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return _made; }

private:
    void Free() {
        reset();
        if (_storage) ::operator delete(_storage, std::align_val_t(alignof(T)));
        _storage = nullptr;
    }

    T* _storage = nullptr;
    bool _made = false;
};

} // namespace engine::physics_internal
