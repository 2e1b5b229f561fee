/*
 * Turns a QImage or an existing file into a picture file on disk, with the format chosen from a
 * name or a type code. write and copyFile take the same path: check the destination folder, claim
 * a temporary name beside the destination, fill that file and hand it to commit, which renames it
 * into place. Before commit the caller removes the temporary file on failure; after that commit
 * does. Reasons travel through errno, so it has to be read before another call changes it.
 */
#include "PictureFileWriter.h"

#include "AtomicFile.h"
#include "ImageFileReader.h"
#include "JpegWriter.h"
#include "PictWriter.h"
#include "TiffWriter.h"

#include <QFile>
#include <QFileInfo>
#include <QImageWriter>
#include <QRandomGenerator>
#include <QSaveFile>

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace qlr {

PictureFormat pictureFormatForPath(const QString& path) {
    // suffix() is the part after the last dot, so "scan.old.JPG" selects JPEG; a name without a
    // dot gives an empty suffix and Unknown.
    const QString ext = QFileInfo(path).suffix().toLower();
    if (ext == QLatin1String("jpg") || ext == QLatin1String("jpeg") || ext == QLatin1String("jpe"))
        return PictureFormat::JPEG;
    if (ext == QLatin1String("tif") || ext == QLatin1String("tiff"))
        return PictureFormat::TIFF;
    if (ext == QLatin1String("pct") || ext == QLatin1String("pict") || ext == QLatin1String("pic"))
        return PictureFormat::PICT;
    if (ext == QLatin1String("png"))
        return PictureFormat::PNG;
    if (ext == QLatin1String("bmp"))
        return PictureFormat::BMP;
    if (ext == QLatin1String("pdf"))
        return PictureFormat::PDF;
    return PictureFormat::Unknown;
}

PictureFormat pictureFormatForType(FourCC type) {
    switch (type) {
    case kFileTypeJPEG:
        return PictureFormat::JPEG;
    case kFileTypeTIFF:
        return PictureFormat::TIFF;
    case kFileTypePICT:
        return PictureFormat::PICT;
    case kFileTypePNG:
        return PictureFormat::PNG;
    case kFileTypeBMP:
        return PictureFormat::BMP;
    case kFileTypePDF:
        return PictureFormat::PDF;
    default:
        return PictureFormat::Unknown;
    }
}

PictureFormat pictureFormatForCopy(const QString& source, const QString& destination) {
    // The extension wins even when the source holds another format: a PNG going to "a.tif" yields
    // TIFF. The source is sniffed just for an unrecognised extension.
    const PictureFormat format = pictureFormatForPath(destination);
    return format != PictureFormat::Unknown ? format
                                            : pictureFormatForType(ImageFileReader::sniffType(source));
}

// A value not listed, 0 included, becomes kIOErr, so call this only after a failure: it cannot
// report success.
OSErr osErrForErrno(int error) {
    switch (error) {
    case ENOSPC:
    case EDQUOT:
        return kDiskFullErr;
    case EACCES:
    case EPERM:
    case EROFS:
        return kPermissionErr;
    case ENOENT:
    case ENOTDIR:
        return kFileNotFoundErr;
    case ENOMEM:
        return kMemFullErr;
    default:
        return kIOErr;
    }
}

QString PictureFileWriter::claimTemporaryPath(const QString& destination) {
    const QFileInfo info(destination);
    const QString folder = info.absolutePath();
    for (int attempt = 0; attempt < 64; ++attempt) {
        // For photo.jpg the name is .photo.jpg, a dot, eight zero-padded hex digits and .part. It
        // stays in the destination's folder because a rename cannot cross file systems.
        const QString candidate = QStringLiteral("%1/.%2.%3.part")
                                      .arg(folder, info.fileName())
                                      .arg(QRandomGenerator::global()->generate(), 8, 16, QLatin1Char('0'));
        if (createFileExclusively(candidate, 0644))
            return candidate;
        // A taken name is worth another random try; other errors, such as a read-only folder,
        // would meet the next candidate too, so they end the search at once.
        if (errno != EEXIST)
            return {};
    }
    errno = EEXIST;
    return {};
}

OSErr PictureFileWriter::commit(const QString& temporary, const QString& destination) {
    // A replaced file keeps its permissions.
    struct stat old {};
    // Runs before the rename so that the file has its permissions when it appears under the final
    // name. The mask drops the file type bits that st_mode also holds.
    if (::stat(QFile::encodeName(destination).constData(), &old) == 0 && S_ISREG(old.st_mode))
        ::chmod(QFile::encodeName(temporary).constData(), old.st_mode & 07777);
    if (std::rename(QFile::encodeName(temporary).constData(), QFile::encodeName(destination).constData()) !=
        0) {
        // Removing the file may overwrite errno, so the rename's reason is kept first.
        const int saved = errno;
        QFile::remove(temporary);
        return osErrForErrno(saved);
    }
    // Make the rename itself durable.
    const int dir =
        ::open(QFile::encodeName(QFileInfo(destination).absolutePath()).constData(), O_RDONLY | O_DIRECTORY);
    if (dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
    return kNoErr;
}

namespace {

// Qt keeps resolutions as whole dots per metre; 300 dpi comes back as 299.9994. Resolutions are
// whole or half dots per inch in practice.
double dpiOfDotsPerMeter(int dotsPerMeter) {
    if (dotsPerMeter <= 0)
        return 72.0;
    const double dpi = dotsPerMeter * 0.0254;
    // Doubling before rounding snaps to half dots: 11811 dots per metre is 299.9994 dpi and
    // becomes 300, while 2843 gives 72.2122, which is too far from 72 and stays as it is.
    const double half = std::round(dpi * 2.0) / 2.0;
    return std::fabs(dpi - half) < 0.05 ? half : dpi;
}

} // namespace

OSErr PictureFileWriter::writeEncoded(const QImage& image, const QString& path, PictureFormat format,
                                      const PictureWriteOptions& options) {
    const double xDpi = dpiOfDotsPerMeter(image.dotsPerMeterX());
    const double yDpi = dpiOfDotsPerMeter(image.dotsPerMeterY());
    switch (format) {
    case PictureFormat::JPEG:
        return JpegWriter::write(image, path, JpegWriteOptions{options.jpegQuality, xDpi, yDpi});
    case PictureFormat::TIFF:
        return TiffWriter::write(image, path, TiffWriteOptions{options.tiffLZW, xDpi, yDpi});
    case PictureFormat::PICT:
        return PictWriter::write(image, path, xDpi, yDpi);
    case PictureFormat::PNG:
    case PictureFormat::BMP: {
        // The temporary path ends in .part, so the format is named outright and not left to the
        // extension.
        QImageWriter writer(path, format == PictureFormat::PNG ? "png" : "bmp");
        if (!writer.write(image))
            return writer.error() == QImageWriter::DeviceError ? kIOErr : kParamErr;
        // The finished file is opened again to get a descriptor for fsync, so that its data
        // reaches the disk before commit gives it the final name.
        QFile file(path);
        if (file.open(QIODevice::ReadWrite) && ::fsync(file.handle()) != 0)
            return osErrForErrno(errno);
        return kNoErr;
    }
    default:
        return kParamErr;
    }
}

OSErr PictureFileWriter::write(const QImage& image, const QString& destination, PictureFormat format,
                               const PictureWriteOptions& options) {
    // Unknown and PDF have no encoder in writeEncoded; refusing them here avoids claiming a
    // temporary file for nothing.
    if (image.isNull() || format == PictureFormat::Unknown || format == PictureFormat::PDF)
        return kParamErr;
    if (!QFileInfo(QFileInfo(destination).absolutePath()).isDir())
        return kFileNotFoundErr;
    const QString temporary = claimTemporaryPath(destination);
    if (temporary.isEmpty())
        return osErrForErrno(errno);
    OSErr err = writeEncoded(image, temporary, format, options);
    const bool carriesExif = format == PictureFormat::JPEG || format == PictureFormat::TIFF;
    if (err == kNoErr && carriesExif && !options.exifSourcePath.isEmpty() &&
        !MFPEXIFManager::copyExifData(options.exifSourcePath, temporary, image.size()))
        err = kIOErr;
    if (err == kNoErr && carriesExif && !options.exif.isEmpty() &&
        !MFPEXIFManager::writeUserDataToFile(temporary, options.exif))
        err = kIOErr;
    if (err != kNoErr) {
        QFile::remove(temporary);
        return err;
    }
    return commit(temporary, destination);
}

OSErr PictureFileWriter::copyFile(const QString& source, const QString& destination) {
    QFile in(source);
    if (!in.open(QIODevice::ReadOnly))
        return in.exists() ? osErrForErrno(EACCES) : kFileNotFoundErr;
    if (!QFileInfo(QFileInfo(destination).absolutePath()).isDir())
        return kFileNotFoundErr;
    const QString temporary = claimTemporaryPath(destination);
    if (temporary.isEmpty())
        return osErrForErrno(errno);
    QFile out(temporary);
    OSErr err = kNoErr;
    if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        err = osErrForErrno(errno);
    } else {
        QByteArray chunk;
        while (err == kNoErr && !(chunk = in.read(1 << 20)).isEmpty()) {
            // With errno cleared, a short write that sets no reason can be told apart and counts
            // as EIO.
            errno = 0;
            if (out.write(chunk) != chunk.size())
                err = osErrForErrno(errno ? errno : EIO);
        }
        // flush first moves QFile's own buffer to the system; fsync alone would miss bytes still
        // held there.
        if (err == kNoErr && (!out.flush() || ::fsync(out.handle()) != 0))
            err = osErrForErrno(errno);
        out.close();
    }
    if (err != kNoErr) {
        QFile::remove(temporary);
        return err;
    }
    return commit(temporary, destination);
}

} // namespace qlr
