/*
 * Keeps the export switches and carries out the exports: a picture is read, changed if asked, and
 * handed to PictureFileWriter, while PDF work goes to PalimpExport. Setters, getters and exports
 * share one Switches object under its mutex. An export copies the values it needs and lets go of
 * the lock before the slow work, so changing a switch later does not affect it. The waiting Exif
 * block is shared too: the first picture conversion or resize that gets past reading uses it up. A
 * multi-page PDF is opened, given its sources one by one, then closed.
 */
#include "COutwell.h"

#include "PalimpExport.h"

#include "ImageFileReader.h"
#include "ImageMerge.h"
#include "ImageRetouch.h"
#include "NSImage.h"
#include "PalimpError.h"
#include "PictureCorrection.h"
#include "PictureFileWriter.h"
#include "SkewDetector.h"

#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cmath>
#include <fcntl.h>
#include <mutex>
#include <sys/stat.h>

namespace {

// The mutex guards every other field. It also makes the struct non-copyable, so exports take their
// values field by field.
struct Switches {
    std::mutex mutex;
    // An index into kJPEGQualityForCode, not a quality: 1 selects 85.
    int jpegQualityCode = 1;
    bool tiffLZW = true;
    MFPEXIFUserData userData;
    int32_t pdfCompression = 0;
    int32_t pdfOption = 0;
    bool creator = false;
    bool pdfThumbnail = false;
    bool ocr = false;
};

// A function-local static is built on first use, and C++ makes that safe when several threads
// arrive at once. The caller must lock the mutex before touching a field.
Switches& switches() {
    static Switches s;
    return s;
}

// Options of the next export; the Exif block is used once.
qlr::PictureWriteOptions takeOptions(bool takeExif) {
    // Copying and clearing the Exif block under one lock keeps two simultaneous exports from both
    // using it. It is gone from here on, even if the write that follows fails.
    Switches& s = switches();
    std::lock_guard lock(s.mutex);
    qlr::PictureWriteOptions options;
    options.jpegQuality = COutwell::kJPEGQualityForCode[s.jpegQualityCode];
    options.tiffLZW = s.tiffLZW;
    if (takeExif) {
        options.exif = s.userData;
        s.userData.clear();
    }
    return options;
}

// Keeps the page's kind of pixels after a correction drew it anew.
QImage likeOriginal(const QImage& image, const QImage& original) {
    // A plain threshold keeps text edges solid; the default dithering would turn the grey pixels
    // left by rotation into scattered dots.
    if (original.format() == QImage::Format_Mono || original.format() == QImage::Format_MonoLSB)
        return image.convertToFormat(QImage::Format_Mono, Qt::ThresholdDither);
    // A grey page drawn anew in a colour format goes back to grey at its former depth: 16-bit
    // stays 16-bit, the rest becomes 8-bit.
    if (original.isGrayscale() && !image.isGrayscale())
        return image.convertToFormat(original.depth() == 16 ? QImage::Format_Grayscale16
                                                            : QImage::Format_Grayscale8);
    return image;
}

// The page turned by a small angle, cut back to its own size around its centre.
QImage straightened(const QImage& page, double contentDegrees) {
    // The content leans counter-clockwise by contentDegrees: turn it back clockwise.
    const QImage turned = NSImage::rotateImage(page, float(-contentDegrees));
    if (turned.isNull())
        return {};
    // Half of the growth is cut from each side. A 1000 x 800 page that became 1040 x 860 is cut
    // from (20, 30), so the page keeps its pixel size.
    const QRect centre((turned.width() - page.width()) / 2, (turned.height() - page.height()) / 2,
                       page.width(), page.height());
    return likeOriginal(turned.copy(centre), page);
}

// Rewrites a user's file with new pixels in its own format, keeping its Exif items.
OSErr rewriteInPlace(const QString& path, const QImage& image) {
    // The type is taken from the existing file, so this must come before the write replaces it.
    // PDF and unknown types are refused with the file untouched.
    const qlr::PictureFormat format = qlr::pictureFormatForType(qlr::ImageFileReader::sniffType(path));
    if (format == qlr::PictureFormat::Unknown || format == qlr::PictureFormat::PDF)
        return qlr::kParamErr;
    // False leaves a waiting Exif block for the next export; this file's own path is given as the
    // Exif source instead.
    qlr::PictureWriteOptions options = takeOptions(false);
    options.exifSourcePath = path;
    return qlr::PictureFileWriter::write(image, path, format, options);
}

} // namespace

void COutwell::SetJPEGCompressionMode(int32_t qualityCode) {
    std::lock_guard lock(switches().mutex);
    // The range check belongs here because readers index the three-entry table without another
    // test: code 7 is stored as 1 and gives quality 85.
    switches().jpegQualityCode = (qualityCode >= 0 && qualityCode <= 2) ? qualityCode : 1;
}

int COutwell::JPEGQuality() {
    std::lock_guard lock(switches().mutex);
    return kJPEGQualityForCode[switches().jpegQualityCode];
}

void COutwell::SetTIFFCompressionLZW(bool lzw) {
    std::lock_guard lock(switches().mutex);
    switches().tiffLZW = lzw;
}

void COutwell::SetUserData(const MFPEXIFUserData& data) {
    std::lock_guard lock(switches().mutex);
    // Replaces a block still waiting; blocks do not queue up.
    switches().userData = data;
}

void COutwell::SetPDFCompressionMode(int32_t qualityCode) {
    std::lock_guard lock(switches().mutex);
    // Stored unchecked, as is the option below; the values are passed to the PDF layer as they
    // came.
    switches().pdfCompression = qualityCode;
}

void COutwell::SetPDFExportOption(int32_t correctionBits) {
    std::lock_guard lock(switches().mutex);
    switches().pdfOption = correctionBits;
}

void COutwell::SetIsCreator(uint8_t on) {
    std::lock_guard lock(switches().mutex);
    switches().creator = on != 0;
}

void COutwell::SetIsPDFThumbnail(uint8_t on) {
    std::lock_guard lock(switches().mutex);
    switches().pdfThumbnail = on != 0;
}

void COutwell::SetIsOCR(uint8_t on) {
    std::lock_guard lock(switches().mutex);
    switches().ocr = on != 0;
}

int32_t COutwell::PDFCompressionMode() {
    std::lock_guard lock(switches().mutex);
    return switches().pdfCompression;
}

int32_t COutwell::PDFExportOption() {
    std::lock_guard lock(switches().mutex);
    return switches().pdfOption;
}

bool COutwell::IsCreator() {
    std::lock_guard lock(switches().mutex);
    return switches().creator;
}

bool COutwell::IsPDFThumbnail() {
    std::lock_guard lock(switches().mutex);
    return switches().pdfThumbnail;
}

bool COutwell::IsOCR() {
    std::lock_guard lock(switches().mutex);
    return switches().ocr;
}

namespace {

// The PDF switches as the PDF layer takes them, read once per export.
qlr::PdfExportSettings pdfSettings() {
    // Reads the fields directly under one lock, which gives a consistent set. Calling the public
    // getters here would lock the non-recursive mutex twice and hang.
    std::lock_guard lock(switches().mutex);
    qlr::PdfExportSettings s;
    s.compressionMode = switches().pdfCompression;
    s.exportOption = switches().pdfOption;
    s.creator = switches().creator;
    s.thumbnail = switches().pdfThumbnail;
    s.ocr = switches().ocr;
    return s;
}

} // namespace

OSErr COutwell::ExportToPDFNA(const QStringList& sources, int count, const QString& dest, uint8_t searchable,
                              int32_t regCode, int32_t mode) {
    // pdfSettings() has returned and released the mutex before the export starts, so a long export
    // does not block the setters.
    return qlr::PalimpExport::ExportToPDFNA(sources, count, dest, searchable, regCode, mode, pdfSettings());
}

OSErr COutwell::ExportToMultiPDFOpenNA(const QString& dest, uint8_t searchable, int32_t regCode,
                                       int32_t mode) {
    return qlr::PalimpExport::ExportToMultiPDFOpenNA(dest, searchable, regCode, mode, pdfSettings());
}

OSErr COutwell::ExportToMultiPDFBodyNA(const QString& source) {
    // No settings are passed here or on closing; the switches were read when the PDF was opened.
    return qlr::PalimpExport::ExportToMultiPDFBodyNA(source);
}

OSErr COutwell::ExportToMultiPDFClose() {
    return qlr::PalimpExport::ExportToMultiPDFClose();
}

OSErr COutwell::AddToPDFNA(const QString& pdf, const QString& appended) {
    return qlr::PalimpExport::AddToPDFNA(pdf, appended, pdfSettings());
}

OSErr COutwell::ConvertFileNA(const QString& source, const QString& destination) {
    if (!QFileInfo(source).isFile())
        return qlr::kFileNotFoundErr;
    const qlr::PictureFormat format = qlr::pictureFormatForPath(destination);
    const FourCC sourceType = qlr::ImageFileReader::sniffType(source);
    // The destination decides the route. A PDF going to a PDF is copied byte for byte, anything
    // else becomes a one-source PDF, and neither way uses up the Exif block.
    if (format == qlr::PictureFormat::PDF) {
        if (sourceType == qlr::kFileTypePDF)
            return qlr::PictureFileWriter::copyFile(source, destination);
        return ExportToPDFNA({source}, 1, destination, 0, 0, 0);
    }
    if (format == qlr::PictureFormat::Unknown)
        return qlr::kParamErr;
    QImage image;
    if (const OSErr err = qlr::ImageFileReader(source).read(&image); err != qlr::kNoErr)
        return err;
    // Taken only after the source was read, so an unreadable source leaves the Exif block waiting
    // for the next export.
    qlr::PictureWriteOptions options = takeOptions(true);
    options.exifSourcePath = source;
    return qlr::PictureFileWriter::write(image, destination, format, options);
}

OSErr COutwell::ResizeFileNA(const QString& source, const QString& destination, int32_t top, int32_t left,
                             int32_t bottom, int32_t right) {
    // Only the differences count, not the rectangle's position: top 100, left 50, bottom 700,
    // right 850 gives a box of 800 x 600.
    const int32_t width = right - left, height = bottom - top;
    if (width <= 0 || height <= 0)
        return qlr::kParamErr;
    if (!QFileInfo(source).isFile())
        return qlr::kFileNotFoundErr;
    const qlr::PictureFormat format = qlr::pictureFormatForCopy(source, destination);
    if (format == qlr::PictureFormat::Unknown || format == qlr::PictureFormat::PDF)
        return qlr::kParamErr;
    qlr::ImageFileReader reader(source);
    qlr::ImageFacts facts;
    if (const OSErr err = reader.facts(&facts); err != qlr::kNoErr)
        return err;
    QImage image;
    if (const OSErr err = reader.read(&image, QSize(width, height)); err != qlr::kNoErr)
        return err;
    qlr::PictureWriteOptions options = takeOptions(true);
    options.exifSourcePath = source;
    return qlr::PictureFileWriter::write(image, destination, format, options);
}

OSErr COutwell::CompensateImageSpinNA(QString* path, int32_t /*regionCode*/, int32_t option) {
    if (!path)
        return qlr::kParamErr;
    // The bits combine: option 6 asks for both corrections. With neither bit set the file is not
    // even opened.
    const bool tilt = (option & kCorrectTilt) != 0;
    const bool direction = (option & kCorrectDirection) != 0;
    if (!tilt && !direction)
        return qlr::kNoErr;
    qlr::ImageFileReader reader(*path);
    qlr::ImageFacts facts;
    if (const OSErr err = reader.facts(&facts); err != qlr::kNoErr)
        return err;
    QImage page;
    if (const OSErr err = reader.read(&page); err != qlr::kNoErr)
        return err;
    bool changed = false;
    if (tilt) {
        const qlr::SkewDetector::Result skew = qlr::SkewDetector::detect(page);
        // Smaller angles are left alone, as each rotation resamples the page; 0.05 degrees shifts
        // a 3000-pixel line by under 3 pixels. fabs makes the limit hold for both directions.
        if (skew.found && std::fabs(skew.degrees) >= 0.05) {
            page = straightened(page, skew.degrees);
            if (page.isNull())
                return qlr::kMemFullErr;
            changed = true;
        }
    }
    // Runs after the tilt step, so the text direction is measured on the straightened page.
    if (direction) {
        int turn = 0;
        try {
            // The resolution is passed as whole dots per inch, so 299.97 becomes 300. An exception
            // from the detection ends here as an error code, with the file not yet touched.
            turn = qlr::PictureCorrection::textTurn(page, int(std::lround(facts.xResolution)));
        } catch (const qlr::PalimpError&) {
            return qlr::kMemFullErr;
        }
        if (turn != 0) {
            // The turn is in degrees and retouchImage takes quarter turns: 270 becomes 3.
            page = qlr::retouchImage(page, qlr::TrimRatio(), turn / 90, false, false);
            if (page.isNull())
                return qlr::kMemFullErr;
            changed = true;
        }
    }
    // An unchanged page is not written back, which spares a JPEG another lossy compression.
    return changed ? rewriteInPlace(*path, page) : qlr::kNoErr;
}

OSErr COutwell::DoMergeFileNA(QString* fixedPath, QString* movablePath, uint8_t fixedTurned,
                              uint8_t movableTurned, uint8_t fixedInFront, const float offset[2],
                              const float trim[4]) {
    if (!fixedPath || !movablePath || !offset || !trim)
        return qlr::kParamErr;
    // Both scans are fully in memory before anything is written, so the fixed file can be replaced
    // by the result.
    QImage fixed, movable;
    if (const OSErr err = qlr::ImageFileReader(*fixedPath).read(&fixed); err != qlr::kNoErr)
        return err;
    if (const OSErr err = qlr::ImageFileReader(*movablePath).read(&movable); err != qlr::kNoErr)
        return err;
    qlr::MergeLayout layout;
    layout.fixedTurned = fixedTurned != 0;
    layout.movableTurned = movableTurned != 0;
    layout.fixedInFront = fixedInFront != 0;
    // The caller's arrays must hold two and four floats; the trim order is top, left, bottom,
    // right.
    std::copy(offset, offset + 2, layout.offset);
    std::copy(trim, trim + 4, layout.trim);
    const QImage merged = qlr::mergeImages(fixed, movable, layout);
    if (merged.isNull())
        return qlr::kMemFullErr;
    return rewriteInPlace(*fixedPath, merged);
}

OSErr COutwell::SetFileDateAtURL(const QString& path, const QDateTime& date) {
    if (!date.isValid())
        return qlr::kParamErr;
    const qint64 ms = date.toMSecsSinceEpoch();
    timespec times[2];
    times[0].tv_sec = time_t(ms / 1000);
    times[0].tv_nsec = long((ms % 1000) * 1000000);
    // Division rounds toward zero, so dates before 1970 can give negative nanoseconds, which
    // utimensat rejects. -1500 ms gives -1 s and -500000000 ns, corrected to -2 s and 500000000
    // ns.
    if (times[0].tv_nsec < 0) {
        times[0].tv_sec -= 1;
        times[0].tv_nsec += 1000000000L;
    }
    // Entry 0 is the access time and entry 1 the modification time; both get the same date.
    times[1] = times[0];
    if (::utimensat(AT_FDCWD, QFile::encodeName(path).constData(), times, 0) != 0)
        return qlr::osErrForErrno(errno);
    return qlr::kNoErr;
}
