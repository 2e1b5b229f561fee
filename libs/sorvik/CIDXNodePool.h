#pragma once

#include "CIDXNode.h"

#include <cstddef>
#include <memory>
#include <vector>

// Storage for the pictures' nodes, taken in blocks so that filing many pictures does not allocate
// once per picture; freed nodes are reused.
class CIDXNodePool {
public:
    CIDXNodePool() = default;
    ~CIDXNodePool();
    CIDXNodePool(const CIDXNodePool&) = delete;
    CIDXNodePool& operator=(const CIDXNodePool&) = delete;

    // A new, empty node; throws std::bad_alloc.
    CIDXNode* New();
    void Delete(CIDXNode* node);
    // Makes room for this many more nodes.
    void Reserve(size_t more);
    // Frees the blocks; every node must have been deleted.
    void Release();

private:
    union Slot {
        Slot() {}
        ~Slot() {}
        Slot* next;
        alignas(CIDXNode) unsigned char bytes[sizeof(CIDXNode)];
    };
    void AddBlock(size_t nodes);

    std::vector<std::unique_ptr<Slot[]>> blocks;
    Slot* freeList = nullptr;
    Slot* fresh = nullptr; // next never-used slot of the last block
    Slot* freshEnd = nullptr;
};
