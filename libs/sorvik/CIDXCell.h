#pragma once

#include "CIDXString.h"

#include <cstdint>

class CIDXNode;
class CIDXSkipNode;

class CIDXCellInfo {
public:
    virtual ~CIDXCellInfo() = default;
    CIDXString key;
    CIDXString name;
    uint8_t attribute = 0;
};

// One category or one folder.
class CIDXCell {
public:
    virtual ~CIDXCell();
    CIDXCellInfo info;
    CIDXNode* firstNode = nullptr;
    CIDXNode* lastNode = nullptr;
    CIDXCell* parent = nullptr;
    CIDXCell* firstChild = nullptr;
    CIDXCell* lastChild = nullptr;
    CIDXCell* prevSibling = nullptr;
    CIDXCell* nextSibling = nullptr;
    CIDXCell* hashPrev = nullptr;
    CIDXCell* hashNext = nullptr;
    CIDXSkipNode* skipList = nullptr; // folder cells only
    CIDXSkipNode* skipTail = nullptr; // last of skipList, so a group can be appended without a walk
};
