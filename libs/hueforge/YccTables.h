#pragma once

#include <cstdint>

namespace hueforge {

// JFIF decoding terms per byte value: Cb {B term, G term}, Cr {G term, R term}.
struct YccTables {
    int32_t cb[256][2];
    int32_t cr[256][2];
};

const YccTables& yccTables();
// Y,Cb,Cr bytes to unclamped R,G,B.
void decodeYcc(const uint8_t* ycc, int32_t rgb[3]);

} // namespace hueforge
