/*
 * Produces thumbnails, whole pictures and retouched pictures from files, and renders PDF pages.
 * getThumbnail sends PDF files to the page renderer and others to ImageFileReader.
 * getRetouchedNSImage decodes, then trims, turns and mirrors through retouchImage, then reduces.
 * Methods that return a code refuse a null output pointer with kParamErr before touching the file.
 * No state is shared between calls.
 */
#include "NSImageImporter.h"

#include "FoliumUtility.h"
#include "PalimpError.h"
#include "PdfPageRenderer.h"

#include "ImageFileReader.h"
#include "ImageRetouch.h"

#include <QFileInfo>

#include <algorithm>
#include <cmath>
#include <limits>

OSErr NSImageImporter::getNSImageThumbnailFromURL(const QString& path, QImage* image) {
    return getThumbnail(path, kThumbnailSize, image);
}

OSErr NSImageImporter::getThumbnail(const QString& path, int maxSide, QImage* image) {
    if (!image || maxSide <= 0)
        return qlr::kParamErr;
    *image = QImage();
    // The content decides, not the file extension, and a PDF is represented by its first page.
    if (qlr::ImageFileReader::sniffType(path) == qlr::kFileTypePDF)
        return getNSImageFromPDFFromURL(path, image, 1, float(maxSide));
    qlr::ImageFileReader reader(path);
    // A camera's own thumbnail saves decoding the picture when it is large enough.
    const QImage embedded = reader.embeddedThumbnail(QSize(maxSide, maxSide));
    if (!embedded.isNull()) {
        *image = embedded.scaled(maxSide, maxSide, Qt::KeepAspectRatio, Qt::SmoothTransformation);
        return qlr::kNoErr;
    }
    return reader.read(image, QSize(maxSide, maxSide));
}

OSErr NSImageImporter::getNSImagePhotoFromURL(const QString& path, QImage* image) {
    if (!image)
        return qlr::kParamErr;
    return qlr::ImageFileReader(path).read(image);
}

OSErr NSImageImporter::getRetouchedNSImage(const QString& path, const qlr::TrimRatio& trimRatio,
                                           bool thumbnail, int rotateKind, bool reverseH, bool reverseV,
                                           QImage* outImage) {
    if (!outImage)
        return qlr::kParamErr;
    *outImage = QImage();
    qlr::ImageFileReader reader(path);
    QSize fit;
    if (thumbnail) {
        // Decode just large enough that the trimmed part still fills a thumbnail.
        qlr::ImageFacts facts;
        if (const OSErr err = reader.facts(&facts); err != qlr::kNoErr)
            return err;
        // facts gives the size as shown, with the Exif orientation applied, and read turns the
        // pixels the same way, so the trim fractions refer to the same upright picture in both.
        const QRect part = qlr::trimRectForRatio(QSize(facts.width, facts.height), trimRatio);
        // A 4096 by 3072 picture trimmed to 0.25 to 0.75 both ways has a part of 2048 by 1536. The
        // scale is 256 / 2048 = 0.125, so the fit box is 512 by 384 and the trimmed part comes out
        // at 256 by 192. A part no larger than the thumbnail leaves fit invalid, and the picture
        // is decoded whole.
        const double scale = double(kThumbnailSize) / std::max(1, std::max(part.width(), part.height()));
        if (scale < 1.0)
            fit = QSize(std::max(1, int(std::ceil(facts.width * scale))),
                        std::max(1, int(std::ceil(facts.height * scale))));
    }
    QImage image;
    if (const OSErr err = reader.read(&image, fit); err != qlr::kNoErr)
        return err;
    // The trim is in fractions, so the same ratio works on the reduced picture as on the full one.
    QImage out = qlr::retouchImage(image, trimRatio, rotateKind, reverseH, reverseV);
    if (thumbnail)
        scaleDownImageWithQuality(&out, float(kThumbnailSize));
    if (out.isNull())
        return qlr::kMemFullErr;
    *outImage = std::move(out);
    return qlr::kNoErr;
}

void NSImageImporter::scaleDownImageWithQuality(QImage* image, float limit) {
    // Written as a negated comparison so that NaN is refused along with limits below 1. A picture
    // already within the limit is left alone and never enlarged.
    if (!image || image->isNull() || !(limit >= 1.f))
        return;
    const int side = int(limit);
    if (image->width() <= side && image->height() <= side)
        return;
    *image = image->scaled(side, side, Qt::KeepAspectRatio, Qt::SmoothTransformation);
}

int NSImageImporter::getPDFNumOfPagesNA(const QString& path) {
    const int pages = FoliumUtility::numOfPagesFromPDFFile(path);
    // A count of zero is reported as -1 too.
    return pages > 0 ? pages : -1;
}

OSErr NSImageImporter::getNSImageFromPDFFromURL(const QString& path, QImage* outImage, int targetPageNum,
                                                float limitSize) {
    if (!outImage)
        return qlr::kParamErr;
    *outImage = QImage();
    // Checked before the renderer opens the file, so that a missing file or a folder gives -43 and
    // not the general 1100.
    if (!QFileInfo(path).isFile())
        return qlr::kFileNotFoundErr;
    try {
        const qlr::PdfPageRenderer pdf(path);
        if (targetPageNum < 1 || targetPageNum > pdf.pageCount())
            return qlr::kUnreadablePictureErr;
        // With a limit the longer side is drawn at exactly that size; without one at 72 dpi.
        QImage image = limitSize > 0 ? pdf.render(targetPageNum, 1e6, int(limitSize))
                                     : pdf.render(targetPageNum, 72.0, std::numeric_limits<int>::max());
        if (image.isNull())
            return qlr::kMemFullErr;
        *outImage = std::move(image);
        return qlr::kNoErr;
    } catch (const qlr::PalimpError&) {
        // Only PalimpError becomes a result code; other exceptions reach the caller.
        return qlr::kUnreadablePictureErr;
    }
}
