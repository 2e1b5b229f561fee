/*
 * Decides whether Exif data describes Adobe RGB by comparing version, colour space, white point,
 * primaries and gamma with fixed values.
 */
#include "Hueforge.h"

namespace {

bool equals(const Lumo_Rational& r, uint32_t numerator, uint32_t denominator) {
    // Compared as stored: 3130/10000 is not 313/1000.
    return r.numerator == numerator && r.denominator == denominator;
}

} // namespace

// Returns 0 for a match and -1 otherwise. Each field counts only if its ReadTag bit is set, so an
// unread field fails the test.
extern "C" int32_t CheckExifColorSpaceAsAdobeRGB(const LumoInfo* info) {
    if (!info || info->dwSize != sizeof(LumoInfo))
        return -1;
    const uint32_t tags = info->ReadTag;
    if (!(tags & kLumoReadExifVersion) || info->exifVersion < 221 || info->exifVersion > 299)
        return -1;
    if (!(tags & kLumoReadColorSpace) || info->ColorSpace != 65535)
        return -1;
    if (!(tags & kLumoReadWhitePoint) || !equals(info->WhitePoint[0], 313, 1000) ||
        !equals(info->WhitePoint[1], 329, 1000))
        return -1;
    // Pairs of x and y for red, green and blue, in hundredths.
    static constexpr uint32_t primaries[6] = {64, 33, 21, 71, 15, 6};
    if (!(tags & kLumoReadPrimaryChroma))
        return -1;
    for (int i = 0; i < 6; ++i)
        if (!equals(info->PrimaryChroma[i], primaries[i], 100))
            return -1;
    if (!(tags & kLumoReadGamma) || !equals(info->Gamma, 22, 10))
        return -1;
    return 0;
}
