#pragma once
#include <algorithm>
#include <concepts>
#include <random>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>
#include "engine/core/RandomSource.h"

namespace Frameworks::Utils {

// Take-and-remove helpers on lists. Every pop of a missing index (an empty list
// included) throws std::out_of_range and leaves the list as it was.
class ListUtils {
public:
    ListUtils() = delete;

    // Takes the element at `index` and removes the first element equal to it,
    // which is that same element unless an equal one comes earlier.
    template <typename T>
    static T PopAt(std::vector<T>& list, int index) {
        if (index < 0 || static_cast<std::size_t>(index) >= list.size())
            throw std::out_of_range("[ListUtils] Index " + std::to_string(index) + " is outside a list of " +
                                    std::to_string(list.size()));
        T item = list[static_cast<std::size_t>(index)];
        // An element always equals itself, except for values like NaN; fall back to the index then.
        auto first = std::find(list.begin(), list.end(), item);
        list.erase(first != list.end() ? first : list.begin() + index);
        return item;
    }

    template <typename T>
    static T PopFirst(std::vector<T>& list) {
        return PopAt(list, 0);
    }

    template <typename T>
    static T PopLast(std::vector<T>& list) {
        return PopAt(list, static_cast<int>(list.size()) - 1);
    }

    // Pops at an index drawn from the engine's random source.
    template <typename T>
    static T PopRandom(std::vector<T>& list) {
        return PopRandom(list, engine::Random::Source());
    }

    // `random` is a random source with Range(min, max), a callable
    // random(min, max), both giving an integer in [min, max), or a standard
    // random bit generator; it is not drawn from when the list is empty.
    template <typename T, typename Random>
    static T PopRandom(std::vector<T>& list, Random&& random) {
        if (list.empty()) return PopAt(list, 0);
        int count = static_cast<int>(list.size());
        int index;
        if constexpr (requires { random.Range(0, 1); }) {
            index = static_cast<int>(random.Range(0, count));
        } else if constexpr (std::uniform_random_bit_generator<std::remove_cvref_t<Random>>) {
            index = std::uniform_int_distribution<int>(0, count - 1)(random);
        } else {
            index = static_cast<int>(random(0, count));
        }
        return PopAt(list, index);
    }
};

} // namespace Frameworks::Utils
