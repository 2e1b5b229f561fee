/*
 * Destroying a cell deletes its skip list, not its pictures or linked cells.
 */
#include "CIDXCell.h"

#include "CIDXNode.h"

CIDXCell::~CIDXCell() {
    while (skipList) {
        CIDXSkipNode* next = skipList->next;
        delete skipList;
        skipList = next;
    }
}
