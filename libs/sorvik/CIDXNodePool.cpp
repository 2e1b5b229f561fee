/*
 * Hands out node storage from blocks, drawing first on a chain of freed slots and then on the
 * unused end of the newest block. A free slot keeps its link in the same bytes that later hold the
 * node, so the chain costs no extra memory. Release returns the blocks without running node
 * destructors.
 */
#include "CIDXNodePool.h"

#include <algorithm>
#include <cstring>
#include <new>

CIDXNodePool::~CIDXNodePool() {
    Release();
}

void CIDXNodePool::AddBlock(size_t nodes) {
    // Growing the vector first means that appending the new block cannot throw and leak it.
    blocks.reserve(blocks.size() + 1);
    for (; fresh != freshEnd; ++fresh) { // what is left of the last block stays usable
        fresh->next = freeList;
        freeList = fresh;
    }
    // Not value-initialised: the slots are raw storage until a node is made in one.
    blocks.emplace_back(new Slot[nodes]);
    fresh = blocks.back().get();
    freshEnd = fresh + nodes;
}

CIDXNodePool::Block CIDXNodePool::MakeBlock(size_t nodes) {
    Block block;
    if (!nodes)
        return block;
    block.slots.reset(new Slot[nodes]);
    std::memset(static_cast<void*>(block.slots.get()), 0, nodes * sizeof(Slot));
    block.count = nodes;
    return block;
}

void CIDXNodePool::AddBlock(Block block) {
    if (!block.count)
        return;
    blocks.reserve(blocks.size() + 1);
    for (; fresh != freshEnd; ++fresh) {
        fresh->next = freeList;
        freeList = fresh;
    }
    blocks.push_back(std::move(block.slots));
    fresh = blocks.back().get();
    freshEnd = fresh + block.count;
}

void CIDXNodePool::Reserve(size_t more) {
    size_t spare = static_cast<size_t>(freshEnd - fresh);
    for (const Slot* s = freeList; s && spare < more; s = s->next)
        ++spare;
    // With 500 spare, asking for 600 adds 1024 slots and asking for 3000 adds 2500.
    if (spare < more)
        AddBlock(std::max<size_t>(more - spare, 1024));
}

CIDXNode* CIDXNodePool::New() {
    Slot* slot = freeList;
    if (slot) {
        freeList = slot->next;
    } else {
        if (fresh == freshEnd)
            AddBlock(blocks.empty() ? 1024 : 4096);
        slot = fresh++;
    }
    try {
        return new (slot->bytes) CIDXNode;
    } catch (...) {
        // A failed constructor gives the slot back, even one just taken from the fresh end.
        slot->next = freeList;
        freeList = slot;
        throw;
    }
}

void CIDXNodePool::Delete(CIDXNode* node) {
    if (!node)
        return;
    // The destructor must run before the link overwrites the node's bytes.
    node->~CIDXNode();
    Slot* slot = reinterpret_cast<Slot*>(node);
    slot->next = freeList;
    freeList = slot;
}

void CIDXNodePool::Release() {
    blocks.clear();
    freeList = fresh = freshEnd = nullptr;
}
