#pragma once
#include <cstddef>
#include <stdexcept>
#include <string>
#include <vector>

namespace Frameworks::Core {

// A growable list with a cursor that steps forward and backward through its
// elements, wrapping at both ends. The cursor starts at 0 and only moves
// through SetCurrentIndex, next() and prev(); adding or removing elements
// never moves it. Reading an element of an empty list, or at a cursor left
// past the end by removals, is a raised error (std::out_of_range).
template <class T>
class EnumeratorList : public std::vector<T> {
public:
    using std::vector<T>::vector;

    int Count() const { return static_cast<int>(this->size()); }
    void Add(const T& item) { this->push_back(item); }

    int currentIndex() const { return _currentIndex; }
    // Below 0 wraps to the last element, at or past the end wraps to 0.
    void SetCurrentIndex(int value) {
        if (value < 0) value = Count() - 1;
        // An empty list has no last element; the cursor stays a valid start.
        if (value < 0) value = 0;
        _currentIndex = value < Count() ? value : 0;
    }

    // Steps forward (wrapping), then gives the element at the cursor.
    T& next() {
        RequireElements();
        SetCurrentIndex(_currentIndex + 1);
        return current();
    }
    // Steps back (wrapping), then gives the element at the cursor.
    T& prev() {
        RequireElements();
        SetCurrentIndex(_currentIndex - 1);
        return current();
    }
    T& current() { return (*this)[CheckedCursor()]; }
    const T& current() const { return (*this)[CheckedCursor()]; }

private:
    void RequireElements() const {
        if (this->empty()) throw std::out_of_range("[EnumeratorList] The list is empty: there is no element to give");
    }
    std::size_t CheckedCursor() const {
        RequireElements();
        if (_currentIndex >= Count())
            throw std::out_of_range("[EnumeratorList] The cursor " + std::to_string(_currentIndex) +
                                    " is past the end of a list of " + std::to_string(Count()));
        return static_cast<std::size_t>(_currentIndex);
    }

    int _currentIndex = 0;
};

} // namespace Frameworks::Core
