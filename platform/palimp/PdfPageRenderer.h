#pragma once

#include "FourCC.h"

#include <QImage>
#include <QString>

#include <memory>

namespace Poppler {
class Document;
}

namespace qlr {

// Reads pages of a PDF through poppler, after the file passed the strict check of PdfSource.
class PdfPageRenderer {
public:
    // Throws PalimpError for a missing, damaged, encrypted or non-PDF file.
    explicit PdfPageRenderer(const QString& path);
    ~PdfPageRenderer();
    PdfPageRenderer(const PdfPageRenderer&) = delete;
    PdfPageRenderer& operator=(const PdfPageRenderer&) = delete;

    int pageCount() const;
    // The page (from 1) as shown, turns included, at dpi but no larger than maxSide pixels on its
    // long side; *usedDpi gets the resolution drawn at. A null image when the page cannot be drawn.
    QImage render(int pageNo, double dpi, int maxSide, double* usedDpi = nullptr) const;
    // Whether the page already carries text (it needs no recognised layer).
    bool hasText(int pageNo) const;

    static constexpr double kPageDpi = 300.0;
    static constexpr int kPageMaxSide = 4096;
    static constexpr int kThumbnailMaxSide = 256;

private:
    std::unique_ptr<Poppler::Document> m_doc;
};

} // namespace qlr
