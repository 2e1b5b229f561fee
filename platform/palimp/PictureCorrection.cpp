#include "PictureCorrection.h"

#include "OcrLanguages.h"
#include "PixImage.h"
#include "SkewDetector.h"

#include <QFile>
#include <QTransform>

#include <leptonica/allheaders.h>
#include <tesseract/baseapi.h>

#include <algorithm>
#include <cmath>

namespace qlr {

namespace {
// Below this the recogniser's direction guess is noise; a page of a few lines scores about 3, a
// full page of text well above 10.
constexpr float kMinDirectionConfidence = 2.0f;
// Smaller tilts are not worth the blur of a resampled page.
constexpr double kMinDeskewDegrees = 0.1;
} // namespace

QImage PictureCorrection::deskew(const QImage& image, bool* changed, double* angleOut) {
    if (changed)
        *changed = false;
    if (angleOut)
        *angleOut = 0;
    const SkewDetector::Result skew = SkewDetector::detect(image);
    if (!skew.found || std::fabs(skew.degrees) < kMinDeskewDegrees)
        return image;
    PixImage pix = PixImage::fromImage(image, 300);
    PixImage out(pixRotate(pix.get(), float(skew.degrees * M_PI / 180.0), L_ROTATE_AREA_MAP, L_BRING_IN_WHITE,
                           0, 0));
    QImage q = out.toImage();
    if (q.isNull())
        return image;
    q.setDotsPerMeterX(image.dotsPerMeterX());
    q.setDotsPerMeterY(image.dotsPerMeterY());
    if (changed)
        *changed = true;
    if (angleOut)
        *angleOut = skew.degrees;
    return q;
}

int PictureCorrection::textTurn(const QImage& image, int dpi) {
    if (image.isNull())
        return 0;
    tesseract::TessBaseAPI api;
    const QByteArray path = QFile::encodeName(OcrLanguages::dataPath());
    if (!OcrLanguages::isInstalled(QStringLiteral("osd")) ||
        api.Init(path.isEmpty() ? nullptr : path.constData(), "osd") != 0)
        return 0;
    api.SetPageSegMode(tesseract::PSM_OSD_ONLY);
    // The recogniser reads text best at about 300 dpi; far larger pages only cost time.
    QImage grey = image.convertToFormat(QImage::Format_Grayscale8);
    int workDpi = dpi > 0 ? dpi : 72;
    if (workDpi > 300) {
        const double scale = 300.0 / workDpi;
        grey = grey.scaled(std::max(1, int(grey.width() * scale)), std::max(1, int(grey.height() * scale)),
                           Qt::KeepAspectRatio, Qt::SmoothTransformation);
        workDpi = 300;
    }
    if (grey.isNull())
        return 0;
    PixImage pix = PixImage::fromImage(grey, workDpi);
    api.SetImage(pix.get());
    api.SetSourceResolution(workDpi);
    int degrees = 0;
    float conf = 0, scriptConf = 0;
    const char* script = nullptr;
    const bool ok = api.DetectOrientationScript(&degrees, &conf, &script, &scriptConf);
    api.End();
    if (!ok || conf < kMinDirectionConfidence)
        return 0;
    // The recogniser reports how far the picture is turned clockwise; turning it on by the rest of
    // a full turn stands it upright.
    return ((360 - degrees) % 360 + 360) % 360;
}

QImage PictureCorrection::turned(const QImage& image, int turn) {
    if (turn % 360 == 0)
        return image;
    QImage out = image.transformed(QTransform().rotate(turn));
    out.setDotsPerMeterX(turn % 180 ? image.dotsPerMeterY() : image.dotsPerMeterX());
    out.setDotsPerMeterY(turn % 180 ? image.dotsPerMeterX() : image.dotsPerMeterY());
    return out;
}

} // namespace qlr
