#pragma once

#include "PdfBuilder.h"

#include <QString>

#include <map>
#include <memory>

class QPDF;

namespace qlr {

class OcrEngine;
class PdfPageRenderer;

// One page of a write: a picture file (page -1) or a page of a PDF (from 1), turned by rotate
// degrees clockwise.
struct PdfPageEntry {
    QString path;
    int page = -1;
    double rotate = 0;
};

struct PdfOptions {
    int compressionMode = 0;   // 0 normal (JPEG as is, others lossless), 1 high (JPEG at a low quality)
    int correction = 0;        // PictureCorrection::kTilt | kTextDirection
    bool searchable = false;   // an invisible text layer from recognition
    int regionCode = 0;        // language of the recognition
    bool mark = true;          // the "written by this application" entry
    bool lazyPictures = false; // JPEGs are read again at write(): the files must stay until then
    bool thumbnails = false;   // picture pages carry a /Thumb
};

// Collects pages into one PDF, with the corrections and text layer the options ask for, then writes
// it. Throws PalimpError; nothing is written before write().
class PdfJob {
public:
    explicit PdfJob(const PdfOptions& options);
    // Appends to the existing document at path (which must pass the strict check).
    PdfJob(const PdfOptions& options, const QString& appendTo);
    ~PdfJob();
    PdfJob(const PdfJob&) = delete;
    PdfJob& operator=(const PdfJob&) = delete;

    void add(const PdfPageEntry& entry);
    void addPicture(const QString& path, double rotate);
    void addPdfPage(const QString& path, int page, double rotate);
    void addAllPdfPages(const QString& path, double rotate);
    int pageCount() const;
    void write(const QString& path);

private:
    std::shared_ptr<QPDF> source(const QString& path);
    PdfPageRenderer& renderer(const QString& path);
    OcrEngine& ocr();
    std::unique_ptr<PdfTextLayer> textLayer(const QImage& shown, int dpi);

    PdfOptions m_options;
    std::unique_ptr<PdfBuilder> m_builder;
    std::unique_ptr<OcrEngine> m_ocr;
    std::map<QString, std::shared_ptr<QPDF>> m_sources;
    std::map<QString, std::unique_ptr<PdfPageRenderer>> m_renderers;
};

} // namespace qlr
