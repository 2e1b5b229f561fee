#pragma once

#include "CIDXString.h"

#include <cstdint>

class CIDXCell;

class CIDXNodeInfo {
public:
    virtual ~CIDXNodeInfo() = default;
    CIDXString path;
    uint8_t attribute = 0;
};

// One filed picture, linked into its category's list (entry 0) and its folder's list (entry 1).
class CIDXNode {
public:
    virtual ~CIDXNode() = default;
    CIDXNodeInfo info;
    CIDXNode* prev[2] = {nullptr, nullptr};
    CIDXNode* next[2] = {nullptr, nullptr};
    CIDXNode* hashPrev = nullptr;
    CIDXNode* hashNext = nullptr;
    CIDXCell* owner[2] = {nullptr, nullptr};
};

// First picture of one category group in a folder's picture list.
class CIDXSkipNode {
public:
    virtual ~CIDXSkipNode() = default;
    CIDXNode* node = nullptr;
    CIDXSkipNode* next = nullptr;
};
