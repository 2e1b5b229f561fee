#pragma once

#include "CZQImageKinds.h"

// The outputs of the correction, late and fast stages kept between executions, each with the stage
// bits whose work it holds.
class CZQTempImage {
public:
    enum TempImg_t { CORRECTED = 0, ADJUSTED_LATE = 1, FINAL = 2 };
    static constexpr int kCount = 3;

    CZQTempImage() = default;
    CZQTempImage(int width, int height);
    CZQTempImage(const CZQTempImage&) = delete;
    CZQTempImage& operator=(const CZQTempImage&) = delete;

    CZQImagesRAW8_8* getTempIamge(int which) { return &images_[which]; }
    // Copies the image (size and pixels); the applied bits are not touched.
    void setTempImage(int which, CZQImagesRAW8_8& image);
    void setTempImage(CZQImagesRAW8_8& image);
    int getTempImageFlag(int which) const { return flags_[which]; }
    void setTempImageFlag(int which, int value) { flags_[which] = value; }

private:
    CZQImagesRAW8_8 images_[kCount];
    int flags_[kCount] = {};
};
