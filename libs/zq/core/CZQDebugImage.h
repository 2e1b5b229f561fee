#pragma once

// A debug picture entry; the engine never makes one.
struct CZQDebugImage {
    int width;
    int height;
};
