#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string_view>
#include <vector>

class CIDXNode;

// Pictures by path, beside the 1987 buckets (which hold about 50 pictures each in a large index):
// open addressing with the path's hash kept in the slot, so a miss rarely touches a node.
class CIDXNodeTable {
public:
    static size_t Hash(std::string_view path) { return std::hash<std::string_view>()(path); }
    CIDXNode* Find(std::string_view path, size_t hash) const;
    // The path must not be in the table yet. Throws std::bad_alloc before changing anything.
    void Insert(CIDXNode* node, size_t hash);
    void Erase(const CIDXNode* node, size_t hash);
    void Reserve(size_t count);
    void Prefetch(size_t hash) const {
        if (!slots.empty())
            __builtin_prefetch(&slots[Home(hash)]);
    }
    void Clear();

    struct Slot {
        size_t hash = 0;
        CIDXNode* node = nullptr;
    };
    // Empty slots for `count` entries, made ahead outside the index's region; Adopt moves the table
    // into them when they are more than it has.
    static std::vector<Slot> MakeSlots(size_t count);
    void Adopt(std::vector<Slot> fresh);

private:
    size_t Home(size_t hash) const { return (hash * 0x9E3779B97F4A7C15ull) >> shift; }
    void Rebuild(size_t capacity);
    void Rebuild(std::vector<Slot> fresh); // empty slots, a power of two

    std::vector<Slot> slots;
    size_t count = 0;
    unsigned shift = 64;
};
