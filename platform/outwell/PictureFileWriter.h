#pragma once

#include "InwellTypes.h"
#include "MFPEXIFManager.h"

#include <QImage>
#include <QString>

namespace qlr {

enum class PictureFormat { Unknown, JPEG, TIFF, PICT, PNG, BMP, PDF };

// The format a destination name's extension selects (".jpg", ".jpeg", ".tif", ".tiff", ".pct",
// ".pict", ".png", ".bmp", ".pdf"; any case).
PictureFormat pictureFormatForPath(const QString& path);
PictureFormat pictureFormatForType(FourCC type);
// The format of a picture written from source to destination: the destination's extension, else
// the source's own type.
PictureFormat pictureFormatForCopy(const QString& source, const QString& destination);

// The OS error code for an errno value: -34 disk full, -54 no permission, -43 missing folder,
// -36 other I/O errors.
OSErr osErrForErrno(int error);

struct PictureWriteOptions {
    int jpegQuality = 85;
    bool tiffLZW = true;
    // Exif items of this file are carried over (descriptive items only).
    QString exifSourcePath;
    // Exif block merged in last, so it wins over the carried-over items.
    MFPEXIFUserData exif;
};

// Writes a picture file for the user: into a new temporary file beside the destination, flushed,
// Exif attached, then renamed over the destination. On failure the destination is untouched and
// no temporary file is left. Any thread.
class PictureFileWriter {
public:
    static OSErr write(const QImage& image, const QString& destination, PictureFormat format,
                       const PictureWriteOptions& options);
    // Copies a file the same way (temporary file, flush, rename).
    static OSErr copyFile(const QString& source, const QString& destination);
    // A fresh temporary name in the destination's folder, claimed with O_EXCL; empty on failure
    // (errno tells why).
    static QString claimTemporaryPath(const QString& destination);
    // Renames the temporary file over the destination; removes it when that fails.
    static OSErr commit(const QString& temporary, const QString& destination);

private:
    static OSErr writeEncoded(const QImage& image, const QString& path, PictureFormat format,
                              const PictureWriteOptions& options);
};

} // namespace qlr
