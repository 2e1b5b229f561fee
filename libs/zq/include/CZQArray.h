#pragma once

#include "ZQAlloc.h"
#include "ZQSize.h"

#include <cstring>
#include <type_traits>

// A growable array of plain records stored by value; grows by STEP elements, not by doubling.
template <typename T, int STEP> class CZQArray {
    static_assert(std::is_trivially_copyable_v<T>, "CZQArray holds plain records");

public:
    CZQArray() = default;
    CZQArray(const CZQArray&) = delete;
    CZQArray& operator=(const CZQArray&) = delete;
    ~CZQArray() { Free(); }

    // n uninitialised elements; an earlier block is freed first.
    void Create(int n) {
        Free();
        void* block = ZQAlloc(qlr::zq::blockBytes(n, sizeof(T)));
        data = static_cast<T*>(block);
        count = capacity = data ? n : 0;
    }

    // Inserts a copy at index (0 <= index; past the end the elements in between are uninitialised).
    void InsertAt(int index, const T& element) {
        const T copy = element; // the element may live in this array's block
        if (index >= count) {
            if (index >= capacity)
                Grow(static_cast<long long>(index) + STEP);
            count = index + 1;
        } else {
            if (count >= capacity)
                Grow(static_cast<long long>(capacity) + STEP);
            std::memmove(data + index + 1, data + index, sizeof(T) * static_cast<std::size_t>(count - index));
            ++count;
        }
        data[index] = copy;
    }

    void RemoveAll() { Free(); }

    T& operator[](int index) { return data[index]; }
    const T& operator[](int index) const { return data[index]; }
    int GetSize() const { return count; }
    int GetCapacity() const { return capacity; }
    T* GetData() { return data; }
    const T* GetData() const { return data; }

private:
    void Grow(long long newCapacity) {
        data = static_cast<T*>(ZQReAlloc(data, qlr::zq::blockBytes(newCapacity, sizeof(T))));
        capacity = static_cast<int>(newCapacity);
    }
    void Free() {
        try {
            ZQFree(data);
        } catch (...) {
        }
        data = nullptr;
        count = capacity = 0;
    }

    T* data = nullptr;
    int count = 0;
    int capacity = 0;
};
