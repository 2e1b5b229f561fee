#include "TextDirectionDetector.h"

#include <leptonica/allheaders.h>
#include <tesseract/baseapi.h>

#include <cmath>

namespace qlr {

TextDirectionDetector::Result TextDirectionDetector::detect(const QImage& page, double dpi) {
    Result result;
    if (page.isNull())
        return result;
    // The engine reads text at about 300 dpi best; far larger pages only cost time.
    QImage grey = page.convertToFormat(QImage::Format_Grayscale8);
    double workDpi = dpi > 0 ? dpi : 72.0;
    if (workDpi > 300.0) {
        const double scale = 300.0 / workDpi;
        grey = grey.scaled(int(grey.width() * scale), int(grey.height() * scale), Qt::KeepAspectRatio,
                           Qt::SmoothTransformation);
        workDpi = 300.0;
    }
    if (grey.isNull())
        return result;
    tesseract::TessBaseAPI api;
    if (api.Init(nullptr, "osd") != 0)
        return result;
    api.SetPageSegMode(tesseract::PSM_OSD_ONLY);
    // Handing the engine a leptonica picture that carries its resolution keeps it from guessing one.
    PIX* pix = pixCreate(grey.width(), grey.height(), 8);
    if (!pix)
        return result;
    l_uint32* data = pixGetData(pix);
    const int wpl = pixGetWpl(pix);
    for (int y = 0; y < grey.height(); ++y) {
        const uchar* in = grey.constScanLine(y);
        l_uint32* line = data + size_t(y) * size_t(wpl);
        for (int x = 0; x < grey.width(); ++x)
            SET_DATA_BYTE(line, x, in[x]);
    }
    const int resolution = int(std::lround(workDpi));
    pixSetResolution(pix, resolution, resolution);
    api.SetImage(pix);
    pixDestroy(&pix);
    api.SetSourceResolution(resolution);
    int degrees = 0;
    float confidence = 0;
    const char* script = nullptr;
    float scriptConfidence = 0;
    const bool ok = api.DetectOrientationScript(&degrees, &confidence, &script, &scriptConfidence);
    api.End();
    if (!ok)
        return result;
    result.confidence = confidence;
    // The engine reports the counter-clockwise turn that makes the text upright.
    result.clockwiseTurns = ((4 - (degrees / 90) % 4) % 4 + 4) % 4;
    result.found = confidence >= 1.5;
    return result;
}

} // namespace qlr
