#pragma once
#include <cstdint>
#include <memory>
#include <vector>

namespace engine {

// Fixed-address pool of plain slots, allocated in chunks: growing never
// moves a slot, so a reference taken before a callback stays valid after
// it, even when the callback creates tweens. Slots are handed out from a
// free list first, then from the unused tail.
template <class T, std::uint32_t CHUNK = 256>
class ChunkedPool {
public:
    std::uint32_t Capacity() const { return static_cast<std::uint32_t>(_chunks.size()) * CHUNK; }
    // Slots ever handed out; every live slot has an index below it.
    std::uint32_t HighWater() const { return _highWater; }
    std::uint32_t LiveCount() const { return _highWater - static_cast<std::uint32_t>(_free.size()); }

    static constexpr std::uint32_t CHUNK_SIZE = CHUNK;

    T& operator[](std::uint32_t i) { return _chunks[i / CHUNK][i % CHUNK]; }
    // The chunk holding slot `i`: CHUNK_SIZE slots side by side, for loops
    // that walk the pool without an index division per slot.
    T* ChunkOf(std::uint32_t i) { return _chunks[i / CHUNK].get(); }
    const T& operator[](std::uint32_t i) const { return _chunks[i / CHUNK][i % CHUNK]; }

    // Makes room for at least `count` slots; never shrinks.
    void Reserve(std::uint32_t count) {
        while (Capacity() < count) _chunks.push_back(std::make_unique<T[]>(CHUNK));
        _free.reserve(Capacity());
    }

    // A free slot index, growing the pool by one chunk when it is full.
    std::uint32_t Acquire() {
        if (!_free.empty()) {
            const std::uint32_t i = _free.back();
            _free.pop_back();
            return i;
        }
        if (_highWater == Capacity()) Reserve(Capacity() + CHUNK);
        return _highWater++;
    }

    void Release(std::uint32_t i) { _free.push_back(i); }

private:
    std::vector<std::unique_ptr<T[]>> _chunks;
    std::vector<std::uint32_t> _free;
    std::uint32_t _highWater = 0;
};

} // namespace engine
