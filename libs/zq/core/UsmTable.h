#pragma once

#include "CZQArray.h"

// Unsharp-mask weight map and blur radius of the face sharpness.
struct UsmTable {
    CZQArray<unsigned char, 256> weight; // width x height bytes, row by row
    int width = 0;
    int height = 0;
    double amount = 0.0;
    int left = 0;
    int top = 0;
    int valid = 1;
    int radius = 0;

    // Back to the state of a cleared parameter state: no map, valid flag 1.
    void Reset() {
        weight.RemoveAll();
        width = height = left = top = radius = 0;
        amount = 0.0;
        valid = 1;
    }
};
