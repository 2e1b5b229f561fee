#pragma once

#include "FourCC.h"

#include <QString>
#include <QStringList>

#include <cstdint>

namespace qlr {

// The switches an export library keeps between calls, handed over with each PDF export.
struct PdfExportSettings {
    int32_t compressionMode = 0; // 1 high compression
    int32_t exportOption = 0;    // correction bits; 32 and 64 ask for text recognition
    bool creator = true;         // mark the PDF as written by this application
    bool thumbnail = false;      // picture pages carry a small /Thumb picture
    bool ocr = false;            // write the recognised text to a text file instead of a PDF
};

// The PDF exports of the picture-export library. 0 or a file error code; on failure nothing is
// left at the destination, and a PDF appended to stays as it was.
class PalimpExport {
public:
    // One PDF (or, with settings.ocr, one text file) with a page per source.
    static OSErr ExportToPDFNA(const QStringList& sources, int count, const QString& dest, uint8_t searchable,
                               int32_t regCode, int32_t mode, const PdfExportSettings& settings);
    // A multi-page PDF filled across calls; one is open at a time. Close writes it.
    static OSErr ExportToMultiPDFOpenNA(const QString& dest, uint8_t searchable, int32_t regCode,
                                        int32_t mode, const PdfExportSettings& settings);
    static OSErr ExportToMultiPDFBodyNA(const QString& source);
    static OSErr ExportToMultiPDFClose();
    // Appends the pages of the PDF at appended to the PDF at pdf, in place.
    static OSErr AddToPDFNA(const QString& pdf, const QString& appended, const PdfExportSettings& settings);

    static constexpr int32_t kRecognitionBits = 32 | 64;
};

} // namespace qlr
