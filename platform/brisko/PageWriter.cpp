#include "PageWriter.h"

#include "AtomicFile.h"

#include <QDir>
#include <QFile>

#include <tiffio.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

namespace qlr::brisko {

PageWriter::PageWriter(QString folder, QString prefix, std::shared_ptr<std::atomic<int>> nextNumber)
    : folder_(std::move(folder)), prefix_(std::move(prefix)), nextNumber_(std::move(nextNumber)) {}

PageWriter::~PageWriter() {
    abort();
}

bool PageWriter::fail(const QString& what) {
    error_ = what;
    abort();
    return false;
}

bool PageWriter::begin(const Format& format, int quarterTurns) {
    abort();
    error_.clear();
    format_ = format;
    turns_ = ((quarterTurns % 4) + 4) % 4;
    buffered_ = turns_ != 0 || format.height < 0;
    linesWritten_ = 0;
    raster_ = PageRaster{format.width, 0, format.channels, format.depth, {}};
    if (!openTemporary())
        return false;
    if (!buffered_ && !openTiff(format.width, format.height))
        return false;
    return true;
}

bool PageWriter::openTemporary() {
    QByteArray pattern = QFile::encodeName(QDir(folder_).filePath("." + prefix_ + "-XXXXXX.part"));
    fd_ = ::mkostemps(pattern.data(), 5, O_CLOEXEC);
    if (fd_ < 0)
        return fail(QStringLiteral("cannot create a file in %1: %2")
                        .arg(folder_, QString::fromLocal8Bit(std::strerror(errno))));
    tempPath_ = QFile::decodeName(pattern);
    return true;
}

bool PageWriter::openTiff(int width, int height) {
    // libtiff closes the descriptor it is given; keep ours for the flush to disk.
    const int dupFd = ::dup(fd_);
    if (dupFd < 0)
        return fail(QStringLiteral("cannot write the page file"));
    tiff_ = TIFFFdOpen(dupFd, QFile::encodeName(tempPath_).constData(), "w");
    if (!tiff_) {
        ::close(dupFd);
        return fail(QStringLiteral("cannot write the page file"));
    }
    const bool rgb = format_.channels == 3;
    TIFFSetField(tiff_, TIFFTAG_IMAGEWIDTH, uint32_t(width));
    TIFFSetField(tiff_, TIFFTAG_IMAGELENGTH, uint32_t(height));
    TIFFSetField(tiff_, TIFFTAG_BITSPERSAMPLE, uint16_t(format_.depth));
    TIFFSetField(tiff_, TIFFTAG_SAMPLESPERPIXEL, uint16_t(format_.channels));
    TIFFSetField(tiff_, TIFFTAG_PLANARCONFIG, PLANARCONFIG_CONTIG);
    TIFFSetField(tiff_, TIFFTAG_COMPRESSION, COMPRESSION_NONE);
    // SANE's black-and-white pages use 1 for black.
    TIFFSetField(tiff_, TIFFTAG_PHOTOMETRIC,
                 rgb ? PHOTOMETRIC_RGB
                     : (format_.depth == 1 ? PHOTOMETRIC_MINISWHITE : PHOTOMETRIC_MINISBLACK));
    TIFFSetField(tiff_, TIFFTAG_ORIENTATION, ORIENTATION_TOPLEFT);
    // Strips of about 1 MiB: few writes and a small strip table, with a bounded buffer.
    const tmsize_t lineBytes = std::max<tmsize_t>(1, TIFFScanlineSize(tiff_));
    TIFFSetField(tiff_, TIFFTAG_ROWSPERSTRIP,
                 uint32_t(std::clamp<tmsize_t>((1 << 20) / lineBytes, 1, height)));
    if (format_.dpi > 0) {
        TIFFSetField(tiff_, TIFFTAG_XRESOLUTION, float(format_.dpi));
        TIFFSetField(tiff_, TIFFTAG_YRESOLUTION, float(format_.dpi));
        TIFFSetField(tiff_, TIFFTAG_RESOLUTIONUNIT, RESUNIT_INCH);
    }
    TIFFSetField(tiff_, TIFFTAG_SOFTWARE, "Quillora");
    return true;
}

bool PageWriter::writeLine(const uint8_t* packedLine) {
    if (fd_ < 0)
        return false;
    if (buffered_) {
        const int bpl = raster_.bytesPerLine();
        raster_.bytes.insert(raster_.bytes.end(), packedLine, packedLine + bpl);
        ++raster_.height;
        return true;
    }
    if (linesWritten_ >= format_.height)
        return true; // a device sending more lines than it announced: the extra lines are dropped
    if (TIFFWriteScanline(tiff_, const_cast<uint8_t*>(packedLine), uint32_t(linesWritten_), 0) < 0)
        return fail(QStringLiteral("cannot write the page file: %1")
                        .arg(QString::fromLocal8Bit(std::strerror(errno))));
    ++linesWritten_;
    return true;
}

bool PageWriter::closeTiff() {
    const bool flushed = TIFFFlush(tiff_) == 1;
    TIFFClose(tiff_);
    tiff_ = nullptr;
    return flushed;
}

bool PageWriter::finish(QString* storedPath) {
    if (fd_ < 0)
        return false;
    if (buffered_) {
        if (raster_.height == 0)
            return fail(QStringLiteral("the device sent an empty page"));
        const PageRaster page = turnedClockwise(raster_, turns_);
        raster_.bytes = {};
        if (!openTiff(page.width, page.height))
            return false;
        for (int y = 0; y < page.height; ++y)
            if (TIFFWriteScanline(tiff_, const_cast<uint8_t*>(page.line(y)), uint32_t(y), 0) < 0)
                return fail(QStringLiteral("cannot write the page file: %1")
                                .arg(QString::fromLocal8Bit(std::strerror(errno))));
    } else {
        // A short page: blank lines keep the file whole and its size as announced.
        std::vector<uint8_t> blank(raster_.bytesPerLine(), format_.depth == 1 ? 0x00 : 0xff);
        while (linesWritten_ < format_.height)
            if (!writeLine(blank.data()))
                return false;
    }
    if (!closeTiff())
        return fail(QStringLiteral("cannot write the page file: %1")
                        .arg(QString::fromLocal8Bit(std::strerror(errno))));
    if (::fsync(fd_) != 0)
        return fail(QStringLiteral("cannot flush the page file: %1")
                        .arg(QString::fromLocal8Bit(std::strerror(errno))));
    ::close(fd_);
    fd_ = -1;
    return commit(storedPath);
}

bool PageWriter::commit(QString* storedPath) {
    const QDir dir(folder_);
    for (int attempts = 0; attempts < 100000; ++attempts) {
        const int number = nextNumber_->fetch_add(1);
        const QString target =
            dir.filePath(QStringLiteral("%1_%2.tif").arg(prefix_).arg(number, 4, 10, QLatin1Char('0')));
        if (qlr::renameNoReplace(tempPath_, target)) {
            tempPath_.clear();
            *storedPath = target;
            return true;
        }
        if (errno != EEXIST)
            return fail(QStringLiteral("cannot name the page file: %1")
                            .arg(QString::fromLocal8Bit(std::strerror(errno))));
    }
    return fail(QStringLiteral("no free page file name in %1").arg(folder_));
}

void PageWriter::abort() {
    if (tiff_) {
        TIFFClose(tiff_);
        tiff_ = nullptr;
    }
    if (fd_ >= 0) {
        ::close(fd_);
        fd_ = -1;
    }
    if (!tempPath_.isEmpty()) {
        ::unlink(QFile::encodeName(tempPath_).constData());
        tempPath_.clear();
    }
    raster_.bytes = {};
}

} // namespace qlr::brisko
