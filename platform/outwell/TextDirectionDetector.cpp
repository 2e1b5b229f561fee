#include "TextDirectionDetector.h"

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
    api.SetImage(grey.constBits(), grey.width(), grey.height(), 1, int(grey.bytesPerLine()));
    api.SetSourceResolution(int(std::lround(workDpi)));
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
