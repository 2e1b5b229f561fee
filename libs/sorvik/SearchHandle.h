#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

class CIDXCell;
class CIDXNode;

// One result of a search, copied out of the index so that the handle stays valid while other
// threads change the index.
struct IDXFoundEntry {
    std::string name;
    std::string path;
    int32_t index = -1;
    uint8_t attribute = 0;
};

// Iteration state of the index walks, plus the results taken when the search began.
struct SearchHandle {
    int table = 0;       // 0 category cells, 1 folder cells
    int filterTable = 0; // the filter is always a category
    CIDXCell* start = nullptr;
    CIDXCell* current = nullptr;
    CIDXCell* filter = nullptr;
    CIDXNode* node = nullptr;
    int wholeDisk = 0;

    int kind = 0; // which IDXFindNext… belongs to this handle: 0 images, 1 categories, 2 folders
    std::vector<IDXFoundEntry> results;
    size_t next = 0;
};
