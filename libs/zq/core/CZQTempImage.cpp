/*
 * Creates the three kept images at one common size and replaces their contents, singly or all from
 * the same source image.
 */
#include "CZQTempImage.h"

#include "ZQImageConvert.h"

CZQTempImage::CZQTempImage(int width, int height) {
    for (CZQImagesRAW8_8& image : images_)
        image.Create(width, height);
}

void CZQTempImage::setTempImage(int which, CZQImagesRAW8_8& image) {
    CZQ_CopyToSame<CZQImageObjsRAW8_8>(&image, &images_[which]);
}

void CZQTempImage::setTempImage(CZQImagesRAW8_8& image) {
    for (int i = 0; i < kCount; ++i)
        setTempImage(i, image);
}
