/*
 * Writes a retouched copy of a picture or a plain copy of a file, refusing a source that is not a
 * regular file. Retouching settles the output format first, then builds the new pixels, then
 * writes them.
 */
#include "Outwell.h"

#include "COutwell.h"
#include "NSImageImporter.h"
#include "PictureFileWriter.h"

#include <QFileInfo>

OSErr Outwell::exportRetouchedFileFromURL(const QString& source, const qlr::TrimRatio& inTrimRatioR,
                                          uint8_t bThumbnail, int32_t rotateKind, uint8_t reverseH,
                                          uint8_t reverseV, const QString& outFileURL) {
    if (!QFileInfo(source).isFile())
        return qlr::kFileNotFoundErr;
    const qlr::PictureFormat format = qlr::pictureFormatForCopy(source, outFileURL);
    if (format == qlr::PictureFormat::Unknown || format == qlr::PictureFormat::PDF)
        return qlr::kParamErr;
    QImage image;
    // The result is complete in memory before writing starts, so the destination may be the source
    // itself.
    const OSErr err = NSImageImporter::getRetouchedNSImage(source, inTrimRatioR, bThumbnail != 0, rotateKind,
                                                           reverseH != 0, reverseV != 0, &image);
    if (err != qlr::kNoErr)
        return err;
    qlr::PictureWriteOptions options;
    // Only the JPEG quality comes from the shared switches; an Exif block waiting in COutwell
    // stays there.
    options.jpegQuality = COutwell::JPEGQuality();
    options.exifSourcePath = source;
    return qlr::PictureFileWriter::write(image, outFileURL, format, options);
}

OSErr CopyFileAtURLforResult(const QString& source, const QString& destination, uint8_t) {
    if (!QFileInfo(source).isFile())
        return qlr::kFileNotFoundErr;
    return qlr::PictureFileWriter::copyFile(source, destination);
}
