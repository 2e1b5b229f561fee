/*
 * Plain record without initialisers or methods: a default-initialised one holds indeterminate
 * values, so set each field before it is read. The pointers are raw, and nothing here allocates or
 * frees them.
 */
#pragma once

#include <cstdint>

// Parameters and work buffer of the dynamic-range mask maker.
struct IICC_DRC_MASKINFO {
    void* work;
    std::uint32_t workSize;
    const unsigned char* src;
    std::uint16_t srcWidth, srcHeight, srcStride;
    std::uint16_t dstWidth, dstHeight;
    std::uint16_t areaWidth, areaHeight;
    std::int16_t areaX, areaY;
    std::uint8_t rotate;
    unsigned char* dst;
    std::uint32_t dstSize;
    std::uint16_t maxLine;
    std::uint16_t outWidth, outHeight, outLine;
    std::int16_t outX, outY;
    std::int16_t doneCols, doneRows, doneLine;
    std::uint8_t step;
};
