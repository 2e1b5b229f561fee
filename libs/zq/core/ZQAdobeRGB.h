#pragma once

namespace qlr::zq {

// AdobeRGB (1998) to sRGB for one pixel, in double precision: normalise (fraction bits f of the
// source), linearise with a pure 2.2 power, convert the primaries, encode with the sRGB curve, scale to
// the destination's fraction bits g and clamp (0 ... 255 or 0 ... 0xFF00).
void adobeToSrgb(int r, int g, int b, int sourceFractionBits, int destinationFractionBits, int& outR,
                 int& outG, int& outB);

} // namespace qlr::zq
