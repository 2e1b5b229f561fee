#pragma once

// A position in integer pixel coordinates (x to the right, y downwards).
struct CZQPoint {
    int x;
    int y;
};
