#pragma once

#include <QByteArray>
#include <QImage>
#include <QString>

#include <memory>

namespace tesseract {
class TessBaseAPI;
}

namespace qlr {

// Owns one initialised tesseract instance. Use from one thread at a time.
class OcrEngine {
public:
    // languages: a tesseract language string ("eng", "jpn+eng"). Throws PalimpError when the
    // recogniser cannot start.
    explicit OcrEngine(const QString& languages);
    ~OcrEngine();
    OcrEngine(const OcrEngine&) = delete;
    OcrEngine& operator=(const OcrEngine&) = delete;

    // A one-page PDF holding only the invisible text of the picture, sized by dpi.
    QByteArray textOnlyPdf(const QImage& image, int dpi);
    // The recognised text as UTF-8 lines.
    QString text(const QImage& image, int dpi);

private:
    std::unique_ptr<tesseract::TessBaseAPI> m_api;
    QString m_languages;
};

} // namespace qlr
