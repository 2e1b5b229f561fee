/*
 * Looks pictures up by path with linear probing: Home picks a start slot from the hash, and the
 * walks go on from there, wrapping at the end. A walk for an absent path ends at an empty slot,
 * which Reserve guarantees by keeping the table at most half full. Capacity is a power of two, so
 * a mask does the wrapping, and shift must match it.
 */
#include "CIDXNodeTable.h"

#include "CIDXNode.h"

#include <algorithm>
#include <bit>

CIDXNode* CIDXNodeTable::Find(std::string_view path, size_t hash) const {
    if (slots.empty())
        return nullptr;
    const size_t mask = slots.size() - 1;
    for (size_t i = Home(hash);; i = (i + 1) & mask) {
        const Slot& slot = slots[i];
        if (!slot.node)
            return nullptr;
        if (slot.hash == hash && slot.node->info.path.View() == path)
            return slot.node;
    }
}

// Takes the total number of entries, not the increase: 33 need 66 slots, rounded up to 128.
void CIDXNodeTable::Reserve(size_t wanted) {
    // At most half full, so probe runs stay short.
    if (wanted * 2 > slots.size())
        Rebuild(std::bit_ceil(std::max<size_t>(wanted * 2, 64)));
}

std::vector<CIDXNodeTable::Slot> CIDXNodeTable::MakeSlots(size_t count) {
    return std::vector<Slot>(std::bit_ceil(std::max<size_t>(count * 2, 64)));
}

void CIDXNodeTable::Adopt(std::vector<Slot> fresh) {
    if (fresh.size() > slots.size() && std::has_single_bit(fresh.size()))
        Rebuild(std::move(fresh));
}

void CIDXNodeTable::Rebuild(size_t capacity) {
    Rebuild(std::vector<Slot>(capacity));
}

void CIDXNodeTable::Rebuild(std::vector<Slot> fresh) {
    const size_t capacity = fresh.size();
    std::vector<Slot> old = std::move(fresh);
    old.swap(slots);
    // Home keeps the top bits of the product: 64 slots give shift 58 and so homes 0 to 63.
    shift = 64 - static_cast<unsigned>(std::countr_zero(capacity));
    const size_t mask = capacity - 1;
    for (const Slot& slot : old) {
        if (!slot.node)
            continue;
        size_t i = Home(slot.hash);
        while (slots[i].node)
            i = (i + 1) & mask;
        slots[i] = slot;
    }
}

void CIDXNodeTable::Insert(CIDXNode* node, size_t hash) {
    Reserve(count + 1);
    const size_t mask = slots.size() - 1;
    size_t i = Home(hash);
    while (slots[i].node)
        i = (i + 1) & mask;
    slots[i] = {hash, node};
    ++count;
}

void CIDXNodeTable::Erase(const CIDXNode* node, size_t hash) {
    if (slots.empty())
        return;
    const size_t mask = slots.size() - 1;
    size_t i = Home(hash);
    while (slots[i].node != node) {
        if (!slots[i].node)
            return;
        i = (i + 1) & mask;
    }
    // Shift the following entries back, so no search stops early at the hole.
    for (size_t j = (i + 1) & mask; slots[j].node; j = (j + 1) & mask) {
        const size_t home = Home(slots[j].hash);
        // An entry stays if its home lies after the hole, up to its own slot, counted around the
        // end. With 64 slots, the hole at 62 and an entry at 1, home 63 stays, while home 62 moves
        // into the hole and makes slot 1 the new one.
        const bool stays = i <= j ? (home > i && home <= j) : (home > i || home <= j);
        if (!stays) {
            slots[i] = slots[j];
            i = j;
        }
    }
    slots[i] = {};
    --count;
}

void CIDXNodeTable::Clear() {
    slots.clear();
    slots.shrink_to_fit();
    count = 0;
    shift = 64;
}
