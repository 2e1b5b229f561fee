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

public:
    // Room for nodes made ahead, outside the index's region, with its memory already touched so that
    // filing does not wait on the system for fresh pages.
    class Block {
        friend class CIDXNodePool;
        std::unique_ptr<Slot[]> slots;
        size_t count = 0;
    };
    static Block MakeBlock(size_t nodes);
    void AddBlock(Block block);

private:
    void AddBlock(size_t nodes);

    std::vector<std::unique_ptr<Slot[]>> blocks;
    Slot* freeList = nullptr;
    Slot* fresh = nullptr; // next never-used slot of the last block
    Slot* freshEnd = nullptr;
};
