#pragma once

#include "ZQAlloc.h"
#include "ZQSize.h"

#include <new>

// An owning table of heap objects; each slot owns one element or is null. Grows by STEP slots.
template <typename T, int STEP> class CZQClassArray {
public:
    CZQClassArray() = default;
    CZQClassArray(const CZQClassArray&) = delete;
    CZQClassArray& operator=(const CZQClassArray&) = delete;
    virtual ~CZQClassArray() { RemoveAll(); }

    // n empty slots; for n <= 0 the array is left empty.
    void Create(int n) {
        RemoveAll();
        if (n <= 0)
            return;
        slots = static_cast<T**>(ZQAlloc(qlr::zq::blockBytes(n, sizeof(T*))));
        if (!slots)
            throw CZQException(CZQException::ZQEX_MEMORY);
        for (int i = 0; i < n; ++i)
            slots[i] = nullptr;
        count = capacity = n;
    }

    // Inserts a new heap copy of element at index; the caller's element stays the caller's.
    void InsertAt(int index, const T& element) {
        T* object = NewCopy(element); // before the table changes, so a failure leaves it as it was
        if (index >= count) {
            if (index >= capacity) {
                try {
                    Grow(static_cast<long long>(index) + STEP);
                } catch (...) {
                    DeleteObject(object);
                    throw;
                }
            }
            count = index + 1;
        } else {
            if (count >= capacity) {
                try {
                    Grow(static_cast<long long>(count) + STEP);
                } catch (...) {
                    DeleteObject(object);
                    throw;
                }
            }
            for (int i = count; i > index; --i)
                slots[i] = slots[i - 1];
            ++count;
        }
        slots[index] = object;
    }

    void RemoveAll() {
        if (slots) {
            for (int i = 0; i < count; ++i) {
                DeleteObject(slots[i]);
                slots[i] = nullptr;
            }
            try {
                ZQFree(slots);
            } catch (...) {
            }
        }
        slots = nullptr;
        count = capacity = 0;
    }

    // Becomes a copy of other; a null slot of other is copied as a default element. On failure this
    // array keeps its old contents.
    bool CopyFrom(const CZQClassArray& other) {
        if (&other == this)
            return true;
        if (!other.slots) {
            RemoveAll();
            return true;
        }
        CZQClassArray copy;
        copy.Create(other.count);
        const T blank{};
        for (int i = 0; i < other.count; ++i)
            copy.slots[i] = copy.NewCopy(other.slots[i] ? *other.slots[i] : blank);
        Swap(copy);
        return true;
    }

    // Replaces the element of slot index (0 <= index < count) with a new copy; the old one is freed.
    void ReplaceAt(int index, const T& element) {
        T* object = NewCopy(element);
        DeleteObject(slots[index]);
        slots[index] = object;
    }

    // Gives every empty slot below the count a default element.
    void FillEmptySlots() {
        for (int i = 0; i < count; ++i)
            if (!slots[i])
                slots[i] = NewCopy(T{});
    }

    // The element of a filled slot.
    T& operator[](int index) { return *slots[index]; }
    const T& operator[](int index) const { return *slots[index]; }
    // The slot itself (null when empty).
    T* GetAt(int index) const { return slots[index]; }
    int GetSize() const { return count; }
    int GetCapacity() const { return capacity; }

private:
    static T* NewCopy(const T& element) {
        void* block = ZQAlloc(sizeof(T));
        T* object = new (block) T();
        *object = element;
        return object;
    }
    static void DeleteObject(T* object) {
        if (!object)
            return;
        try {
            object->~T();
            ZQFree(object);
        } catch (...) {
        }
    }
    void Grow(long long newCapacity) {
        T** grown = static_cast<T**>(ZQReAlloc(slots, qlr::zq::blockBytes(newCapacity, sizeof(T*))));
        for (long long i = capacity; i < newCapacity; ++i)
            grown[i] = nullptr;
        slots = grown;
        capacity = static_cast<int>(newCapacity);
    }
    void Swap(CZQClassArray& other) {
        T** s = slots;
        slots = other.slots;
        other.slots = s;
        int n = count;
        count = other.count;
        other.count = n;
        n = capacity;
        capacity = other.capacity;
        other.capacity = n;
    }

    T** slots = nullptr;
    int count = 0;
    int capacity = 0;
};
