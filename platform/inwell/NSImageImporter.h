#pragma once

#include "InwellTypes.h"

#include <QImage>
#include <QString>

// The image importer: thumbnails and whole pictures of files, retouched pictures, reduction to a
// size and the page count of PDF files. Results: 0, -43 missing, 1100 unreadable, -108 out of
// memory. Any thread.
class NSImageImporter {
public:
    // Longer side of the thumbnails this importer makes.
    static constexpr int kThumbnailSize = 256;

    static OSErr getNSImageThumbnailFromURL(const QString& path, QImage* image);
    // A thumbnail whose longer side is at most maxSide (the DCT-scaled decode for JPEG, or the Exif
    // thumbnail when it is large enough).
    static OSErr getThumbnail(const QString& path, int maxSide, QImage* image);
    static OSErr getNSImagePhotoFromURL(const QString& path, QImage* image);
    // The picture trimmed, turned by quarter turns clockwise and mirrored; a thumbnail-sized result
    // when thumbnail is set.
    static OSErr getRetouchedNSImage(const QString& path, const qlr::TrimRatio& trimRatio, bool thumbnail,
                                     int rotateKind, bool reverseH, bool reverseV, QImage* outImage);
    // Replaces the image by a smoothly reduced copy whose longer side is at most limit.
    static void scaleDownImageWithQuality(QImage* image, float limit);
    // Page count of a PDF, -1 when it cannot be read.
    static int getPDFNumOfPagesNA(const QString& path);
    // Page targetPageNum (1-based) of a PDF rendered so that its longer side is limitSize
    // (-1: at 72 dpi).
    static OSErr getNSImageFromPDFFromURL(const QString& path, QImage* outImage, int targetPageNum,
                                          float limitSize);
    // Nothing is cached between calls: every call reads the file as it is now.
    static void clearCachedImageInfo() {}
};
