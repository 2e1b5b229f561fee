#pragma once

#include "CZQImageKinds.h"
#include "CZQTempImage.h"

// The engine's images of one picture handle: the analysis images and the cached stage images.
class CZQWorkingSet {
public:
    CZQImagesRAW8_0 imgRGB1200; // short side 1200 (or the picture's size when smaller); red-eye detection
    CZQImagesRAW8_0 imgRGBVGA;  // short side 640; face detection, scene analysis, photo-fix sensing
    CZQImageYCC24 imgYCCVGA;    // Y, Cb, Cr of imgRGBVGA
    CZQImageY8 imgY8;           // luminance, short side 768
    CZQTempImage tempImages;
};
