#pragma once

#include "PdfJob.h"

#include <QImage>
#include <QString>
#include <QStringList>
#include <QVariantList>

#include <vector>

// The PDF library the PDF editor, the index manager and the print link call. Class operations
// only; each is synchronous and safe to call from one thread at a time per file.
class FoliumUtility {
public:
    // Writes one PDF with a page per entry (dictionaries "path", "page" (-1 for a picture file),
    // "rotate" (degrees)). 0 when written; -1010 when the destination cannot be written; any other
    // value is a file error code. Nothing is left at outPath on failure.
    static int SavePDF(const QString& outPath, const QVariantList& inImgList, int complessionMode,
                       int correction, bool searchable, int regCode);
    static int SavePDF(const QString& outPath, const std::vector<qlr::PdfPageEntry>& pages,
                       int complessionMode, int correction, bool searchable, int regCode);
    // Rewrites the PDF at srcPath to outPath, with a recognised text layer on pages that have no
    // text yet.
    static int SavePDFtoSearchablePDF(const QString& outPath, const QString& srcPath, int complessionMode,
                                      int correction, bool searchable, int regCode);

    // Number of pages; 0 for a file that is missing, damaged, encrypted or not a PDF.
    static int numOfPagesFromPDFFile(const QString& path);
    // Page (from 1) as shown, turns included: a thumbnail no larger than 256 pixels, or the page at
    // up to 300 dpi and 4096 pixels. A null image when the page cannot be read.
    static QImage loadImage(const QString& path, int page, bool isThumbnail);
    static QImage loadImage(const QString& path, int page, bool isThumbnail, double* outResolution);
    // YES when the PDF was written by this application.
    static bool checkPDFQueryOriginalAtStringPath(const QString& path);

    // The PDF editor's page limit, counted as the editor counts (a PDF by its pages, any other file
    // as one page); the refusal message is formatted with the same number.
    static constexpr int kEditorPageLimit = 100;
    static bool pagesWithinLimit(const QStringList& paths, int pagesAlready, int limit = kEditorPageLimit);
};
