#pragma once

#include "stCzqRational.h"

// The caller's EXIF values; every integer, numerator and denominator is -1 (unknown) until set.
class CZQExif {
public:
    CZQExif() { init(); }
    void init();
    bool IsAdobeRGB() const;

    int version;
    stCzqRational expTime;
    int flash;
    int expMode;
    int wbMode;
    int sceneCaptureType;
    int customRendered;
    int isoSpeedRatings;
    int fileSource;
    int colorSpace;
    stCzqRational whitePoint[2];
    stCzqRational primaryChroma[6];
    stCzqRational gamma;
    stCzqRational yCbCrCoef[3];
};
