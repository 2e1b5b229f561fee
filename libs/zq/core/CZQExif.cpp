/*
 * Resets the EXIF values to unknown and tests them for Adobe RGB. The test needs every listed
 * field to match, so a record fresh from init fails it.
 */
#include "CZQExif.h"

namespace {

constexpr stCzqRational kUnknown{-1, -1};

// Compares the pair as stored, without reducing it: for the gamma 22/10 matches, while 11/5 does
// not.
bool equal(const stCzqRational& a, int numerator, int denominator) {
    return a.numerator == numerator && a.denominator == denominator;
}

} // namespace

void CZQExif::init() {
    version = flash = expMode = wbMode = sceneCaptureType = customRendered = -1;
    isoSpeedRatings = fileSource = colorSpace = -1;
    expTime = gamma = kUnknown;
    for (stCzqRational& r : whitePoint)
        r = kUnknown;
    for (stCzqRational& r : primaryChroma)
        r = kUnknown;
    for (stCzqRational& r : yCbCrCoef)
        r = kUnknown;
}

bool CZQExif::IsAdobeRGB() const {
    return version >= 221 && version <= 299 && colorSpace == 65535 && equal(whitePoint[0], 313, 1000) &&
           equal(whitePoint[1], 329, 1000) && equal(primaryChroma[0], 64, 100) &&
           equal(primaryChroma[1], 33, 100) && equal(primaryChroma[2], 21, 100) &&
           equal(primaryChroma[3], 71, 100) && equal(primaryChroma[4], 15, 100) &&
           equal(primaryChroma[5], 6, 100) && equal(gamma, 22, 10);
}
