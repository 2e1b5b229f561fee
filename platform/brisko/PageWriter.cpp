/*
 * Takes a page line by line and turns it into a numbered TIFF file. begin() opens a temporary file
 * and chooses between streaming and buffering, writeLine() feeds the chosen path, and finish()
 * completes the TIFF, closes it and has commit() rename it. A failed step goes through fail(),
 * which discards the page, so a negative fd_ means that no page is in progress and further lines
 * are refused.
 */
#include "PageWriter.h"

#include "AtomicFile.h"

#include <QDir>
#include <QFile>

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

// Callers build the message from errno before this runs, so the close and unlink in abort() cannot
// spoil it. The fixed false result lets them return the call directly.
bool PageWriter::fail(const QString& what) {
    error_ = what;
    abort();
    return false;
}

bool PageWriter::begin(const Format& format, int quarterTurns) {
    // A page still in progress from an earlier begin() is discarded first.
    abort();
    error_.clear();
    format_ = format;
    turns_ = ((quarterTurns % 4) + 4) % 4;
    // The TIFF layout needs the final width and height before the first line, and a turned page
    // cannot be laid out until its source lines are there, so both cases wait for finish().
    buffered_ = turns_ != 0 || format.height < 0;
    linesWritten_ = 0;
    // Height starts at 0 and counts the buffered lines. The streaming path uses this raster too,
    // for its bytes per line.
    raster_ = PageRaster{format.width, 0, format.channels, format.depth, {}};
    if (!openTemporary())
        return false;
    if (!buffered_ && !openTiff(format.width, format.height))
        return false;
    return true;
}

bool PageWriter::openTemporary() {
    // The 5 passed below is the length of ".part", which tells mkostemps where the X characters
    // end. It replaces them in place, so pattern then holds the real name.
    QByteArray pattern = QFile::encodeName(QDir(folder_).filePath("." + prefix_ + "-XXXXXX.part"));
    fd_ = ::mkostemps(pattern.data(), 5, O_CLOEXEC);
    if (fd_ < 0)
        return fail(QStringLiteral("cannot create a file in %1: %2")
                        .arg(folder_, QString::fromLocal8Bit(std::strerror(errno))));
    tempPath_ = QFile::decodeName(pattern);
    return true;
}

bool PageWriter::openTiff(int width, int height) {
    TiffStripWriter::Layout layout;
    layout.width = uint32_t(width);
    layout.height = uint32_t(height);
    layout.samples = uint16_t(format_.channels);
    layout.bits = uint16_t(format_.depth);
    layout.dpi = format_.dpi;
    tiff_ = std::make_unique<TiffStripWriter>(fd_, layout);
    if (!tiff_->start())
        return fail(QStringLiteral("the page is too large for a TIFF file"));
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
    if (!tiff_->writeLine(packedLine))
        return fail(QStringLiteral("cannot write the page file: %1")
                        .arg(QString::fromLocal8Bit(std::strerror(errno))));
    ++linesWritten_;
    return true;
}

// lastErrno() must be read before reset() destroys the writer; errno carries it to finish(), which
// builds its message from it.
bool PageWriter::closeTiff() {
    const bool done = tiff_->finish();
    errno = tiff_->lastErrno();
    tiff_.reset();
    return done;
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
            if (!tiff_->writeLine(page.line(y)))
                return fail(QStringLiteral("cannot write the page file: %1")
                                .arg(QString::fromLocal8Bit(std::strerror(errno))));
    } else {
        // A short page: blank lines keep the file whole and its size as announced.
        std::vector<uint8_t> blank(raster_.bytesPerLine(), format_.depth == 1 ? 0x00 : 0xff);
        // With 100 lines announced and 97 received, this adds three. writeLine() does the counting
        // that ends the loop.
        while (linesWritten_ < format_.height)
            if (!writeLine(blank.data()))
                return false;
    }
    if (!closeTiff())
        return fail(QStringLiteral("cannot write the page file: %1")
                        .arg(QString::fromLocal8Bit(std::strerror(errno))));
    // A working file needs no flush to disk; a failed close (a deferred write error) still fails it.
    const int fd = fd_;
    // Cleared before the close, so that abort(), reached through fail(), does not close the same
    // descriptor number twice.
    fd_ = -1;
    if (::close(fd) != 0 && errno != EINTR)
        return fail(QStringLiteral("cannot write the page file: %1")
                        .arg(QString::fromLocal8Bit(std::strerror(errno))));
    return commit(storedPath);
}

// Draws numbers from the shared counter until a name is free; number 7 with prefix "scan" gives
// "scan_0007.tif". A number whose name is taken is skipped, not retried, and fetch_add keeps
// writers that share the counter from drawing the same one.
bool PageWriter::commit(QString* storedPath) {
    const QDir dir(folder_);
    for (int attempts = 0; attempts < 100000; ++attempts) {
        const int number = nextNumber_->fetch_add(1);
        const QString target =
            dir.filePath(QStringLiteral("%1_%2.tif").arg(prefix_).arg(number, 4, 10, QLatin1Char('0')));
        if (qlr::renameNoReplace(tempPath_, target)) {
            // Once renamed, the temporary name must be forgotten, or a later abort() would try to
            // unlink it.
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

// Can be called repeatedly, as it leaves the state it tests for cleared. After a successful
// finish() it does not touch the stored page.
void PageWriter::abort() {
    tiff_.reset();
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
