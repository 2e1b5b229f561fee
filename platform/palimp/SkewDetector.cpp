#include "SkewDetector.h"

#include <leptonica/allheaders.h>

#include <algorithm>
#include <memory>

namespace qlr {

namespace {

struct PixDeleter {
    void operator()(PIX* pix) const { pixDestroy(&pix); }
};
using PixPtr = std::unique_ptr<PIX, PixDeleter>;

// leptonica's 1-bit layout: 32-bit words, leftmost pixel in the most significant bit, 1 = black.
PixPtr bilevelPix(const QImage& page) {
    const QImage grey = page.convertToFormat(QImage::Format_Grayscale8);
    if (grey.isNull())
        return nullptr;
    PixPtr pix(pixCreate(grey.width(), grey.height(), 1));
    if (!pix)
        return nullptr;
    l_uint32* data = pixGetData(pix.get());
    const int wpl = pixGetWpl(pix.get());
    for (int y = 0; y < grey.height(); ++y) {
        const uchar* in = grey.constScanLine(y);
        l_uint32* line = data + size_t(y) * size_t(wpl);
        for (int x = 0; x < grey.width(); ++x)
            if (in[x] < 128)
                line[x >> 5] |= 0x80000000u >> (x & 31);
    }
    return pix;
}

} // namespace

SkewDetector::Result SkewDetector::detect(const QImage& page) {
    Result result;
    if (page.isNull())
        return result;
    // Text lines stay well apart at about 150 dpi; larger pages only cost time.
    QImage work = page;
    const int longSide = std::max(page.width(), page.height());
    if (longSide > 2400)
        work = page.scaled(2400, 2400, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    PixPtr pix = bilevelPix(work);
    if (!pix)
        return result;
    l_float32 angle = 0, confidence = 0;
    if (pixFindSkew(pix.get(), &angle, &confidence) != 0)
        return result;
    result.confidence = confidence;
    // leptonica measures in image coordinates (y down): its angle is the content's
    // counter-clockwise lean as seen on screen.
    result.degrees = double(angle);
    result.found = confidence >= 2.0;
    return result;
}

} // namespace qlr
