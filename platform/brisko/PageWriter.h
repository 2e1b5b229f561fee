#pragma once

#include "PageRaster.h"
#include "TiffStripWriter.h"

#include <QString>

#include <atomic>
#include <memory>

namespace qlr::brisko {

// Stores one scanned page as an uncompressed TIFF in the page folder (the layer's scan work folder,
// not one of the user's): the lines go to a hidden temporary file beside the final name, which is
// renamed to the next free "<prefix>_NNNN.tif" (claimed without replacing anything) once it is written
// and closed without error. A working file is not the user's copy, so it is not flushed to disk page
// by page. A page that fails on the way leaves no file behind. Pages that need turning or whose height
// is not known in advance are held in memory first; the others stream straight to disk. Used by one
// thread at a time.
class PageWriter {
public:
    struct Format {
        int width = 0;
        int height = -1; // -1: not known until the last line
        int channels = 1;
        int depth = 8;
        double dpi = 0;
    };

    PageWriter(QString folder, QString prefix, std::shared_ptr<std::atomic<int>> nextNumber);
    ~PageWriter();
    PageWriter(const PageWriter&) = delete;
    PageWriter& operator=(const PageWriter&) = delete;

    bool begin(const Format& format, int quarterTurns);
    bool writeLine(const uint8_t* packedLine); // Format's bytes per line
    bool finish(QString* storedPath);
    void abort();
    QString errorString() const { return error_; }

private:
    bool openTemporary();
    bool openTiff(int width, int height);
    bool closeTiff();
    bool commit(QString* storedPath);
    bool fail(const QString& what);

    QString folder_;
    QString prefix_;
    std::shared_ptr<std::atomic<int>> nextNumber_;
    Format format_;
    int turns_ = 0;
    bool buffered_ = false;
    PageRaster raster_;
    int linesWritten_ = 0;
    QString tempPath_;
    int fd_ = -1;
    std::unique_ptr<TiffStripWriter> tiff_;
    QString error_;
};

} // namespace qlr::brisko
