/*
 * Static entry points that turn plain arguments into PdfJob, PdfPageRenderer and PdfBuilder calls.
 * The PDF work runs inside trapPalimpErrors: the saving functions return its code, while the
 * reading functions ignore it and hand back a result variable that keeps its empty starting value
 * on failure. pagesWithinLimit builds on numOfPagesFromPDFFile and so takes over its 0 for
 * unreadable files.
 */
#include "FoliumUtility.h"

#include "PalimpError.h"
#include "PdfBuilder.h"
#include "PdfPageRenderer.h"
#include "PdfSource.h"

#include <QVariantMap>

#include <qpdf/QPDF.hh>

using qlr::PdfJob;
using qlr::PdfOptions;
using qlr::PdfPageEntry;

namespace {

PdfOptions optionsFor(int compression, int correction, bool searchable, int regCode) {
    PdfOptions o;
    // A compression value other than 1 falls back to 0.
    o.compressionMode = compression == 1 ? 1 : 0;
    o.correction = correction;
    o.searchable = searchable;
    o.regionCode = regCode;
    return o;
}

} // namespace

int FoliumUtility::SavePDF(const QString& outPath, const QVariantList& inImgList, int complessionMode,
                           int correction, bool searchable, int regCode) {
    std::vector<PdfPageEntry> pages;
    for (const QVariant& item : inImgList) {
        const QVariantMap entry = item.toMap();
        PdfPageEntry page;
        page.path = entry.value(QStringLiteral("path")).toString();
        // A missing key gives -1, the mark of a picture file; plain toInt would turn it into 0.
        page.page = entry.value(QStringLiteral("page"), -1).toInt();
        page.rotate = entry.value(QStringLiteral("rotate"), 0.0).toDouble();
        pages.push_back(page);
    }
    return SavePDF(outPath, pages, complessionMode, correction, searchable, regCode);
}

int FoliumUtility::SavePDF(const QString& outPath, const std::vector<PdfPageEntry>& pages,
                           int complessionMode, int correction, bool searchable, int regCode) {
    return qlr::trapPalimpErrors("SavePDF", [&] {
        // Thrown inside the trap so that bad arguments come back as a return code, like other
        // failures.
        if (outPath.isEmpty() || pages.empty())
            throw qlr::PalimpError(qlr::palimp::kParamError, QStringLiteral("nothing to write"));
        PdfOptions options = optionsFor(complessionMode, correction, searchable, regCode);
        options.lazyPictures = true;
        PdfJob job(options);
        for (const PdfPageEntry& page : pages)
            job.add(page);
        job.write(outPath);
    });
}

int FoliumUtility::SavePDFtoSearchablePDF(const QString& outPath, const QString& srcPath, int complessionMode,
                                          int correction, bool searchable, int regCode) {
    return qlr::trapPalimpErrors("SavePDFtoSearchablePDF", [&] {
        PdfJob job(optionsFor(complessionMode, correction, searchable, regCode));
        job.addAllPdfPages(srcPath, 0);
        job.write(outPath);
    });
}

int FoliumUtility::numOfPagesFromPDFFile(const QString& path) {
    int count = 0;
    // count is assigned after pageCount returns, so an error on the way leaves it 0.
    qlr::trapPalimpErrors("numOfPagesFromPDFFile", [&] { count = qlr::PdfPageRenderer(path).pageCount(); });
    return count;
}

QImage FoliumUtility::loadImage(const QString& path, int page, bool isThumbnail) {
    return loadImage(path, page, isThumbnail, nullptr);
}

QImage FoliumUtility::loadImage(const QString& path, int page, bool isThumbnail, double* outResolution) {
    QImage image;
    double dpi = 0;
    qlr::trapPalimpErrors("loadImage", [&] {
        qlr::PdfPageRenderer pages(path);
        image = pages.render(
            page, qlr::PdfPageRenderer::kPageDpi,
            isThumbnail ? qlr::PdfPageRenderer::kThumbnailMaxSide : qlr::PdfPageRenderer::kPageMaxSide, &dpi);
    });
    // Without an image the resolution is 0, even if render had set dpi before failing. The pointer
    // may be null, as the shorter overload passes it.
    if (outResolution)
        *outResolution = image.isNull() ? 0 : dpi;
    return image;
}

bool FoliumUtility::checkPDFQueryOriginalAtStringPath(const QString& path) {
    bool ours = false;
    // The opened source is a temporary that lives to the end of the full expression, so it
    // outlasts the hasOriginMark call.
    qlr::trapPalimpErrors("checkPDFQueryOriginalAtStringPath",
                          [&] { ours = qlr::PdfBuilder::hasOriginMark(*qlr::PdfSource::open(path)); });
    return ours;
}

bool FoliumUtility::pagesWithinLimit(const QStringList& paths, int pagesAlready, int limit) {
    qint64 total = pagesAlready;
    for (const QString& path : paths) {
        // PDFs are opened to be counted, so the loop stops at the first total over the limit. With
        // 98 pages already and a limit of 100, a 2-page PDF passes and a 3-page one is refused.
        total += path.toLower().endsWith(QLatin1String("pdf")) ? numOfPagesFromPDFFile(path) : 1;
        if (total > limit)
            return false;
    }
    return true;
}
