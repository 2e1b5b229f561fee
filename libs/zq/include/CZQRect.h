#pragma once

// A rectangle; whoever makes one sets its four values.
struct CZQRect {
    int left;
    int top;
    int right;
    int bottom;

    // Inside a width x height image (right = width and bottom = height allowed) and not empty.
    int IsValid(int width, int height) const {
        return left >= 0 && top >= 0 && right >= 0 && bottom >= 0 && left <= width && right <= width &&
                       top <= height && bottom <= height && left < right && top < bottom
                   ? 1
                   : 0;
    }
};
