/*
 * Recognises picture files by their first bytes, reports their size, depth and resolution, and
 * decodes them, reduced to a box if asked. facts() sniffs the type and passes on to the reading
 * function for that format. read() starts from those facts, refuses pictures that would take too
 * much memory, decodes through PictReader, Qt or TiffFile, and sets the resolution from the facts.
 * embeddedThumbnail needs neither of them and works from the JPEG header and the Exif segment
 * alone.
 */
#include "ImageFileReader.h"

#include "JpegHeader.h"
#include "MFPEXIFManager.h"
#include "PictReader.h"
#include "TiffFile.h"

#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QTransform>

#include <exiv2/exiv2.hpp>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <exception>

namespace qlr {

namespace {

constexpr double kDefaultDpi = 72.0;
// Pictures whose pixels would take more than this are refused as out of memory rather than tried.
constexpr int kPictureMemoryLimitMiB = 4096;

// Counts 4 bytes a pixel, or 8 above 32 bits of depth. The product needs 64 bits: 40000 × 30000 ×
// 4 is 4,800,000,000.
qint64 decodedBytes(int32_t width, int32_t height, int depth) {
    return qint64(width) * qint64(height) * (depth > 32 ? 8 : 4);
}

void setUpReaders() {
    // The initialiser of a local static runs once, even when several threads make their first
    // reader at the same moment.
    static const bool done = [] {
        // Scans of A3 pages at 600 dpi are far beyond Qt's default 256 MiB; memory is what limits us.
        QImageReader::setAllocationLimit(kPictureMemoryLimitMiB);
        MFPEXIFManager::prepareLibrary();
        return true;
    }();
    (void)done;
}

uint32_t be32(const uchar* p) {
    // The casts come before the shifts because a uchar is promoted to int, where a first byte of
    // 0x80 or more shifted by 24 would not fit.
    return (uint32_t(p[0]) << 24) | (uint32_t(p[1]) << 16) | (uint32_t(p[2]) << 8) | uint32_t(p[3]);
}
int be16s(const uchar* p) {
    // The cast to int16_t brings in the sign: FF FE reads as -2.
    return int16_t((uint16_t(p[0]) << 8) | uint16_t(p[1]));
}

double dpiOrDefault(double dpi) {
    return dpi > 0 ? dpi : kDefaultDpi;
}

// Exif orientation and resolution from a JPEG's APP1 segment.
struct ExifBits {
    int orientation = 1;
    double xResolution = 0;
    double yResolution = 0;
};

// Too short a segment gives the defaults. A segment without an orientation tag gives orientation
// 0, not 1, so callers test for a range of values that need turning.
ExifBits exifBitsOf(const QByteArray& app1) {
    ExifBits bits;
    if (app1.size() <= 10)
        return bits;
    try {
        Exiv2::ExifData ed;
        // The 10 bytes skipped are the marker (2), the length (2) and the Exif signature with its
        // two zero bytes (6); the decoder expects the TIFF structure behind them.
        Exiv2::ExifParser::decode(ed, reinterpret_cast<const Exiv2::byte*>(app1.constData()) + 10,
                                  uint32_t(app1.size() - 10));
        const auto value = [&](const char* key) -> double {
            const auto it = ed.findKey(Exiv2::ExifKey(key));
            if (it == ed.end() || it->count() == 0)
                return 0;
            return it->toFloat();
        };
        bits.orientation = int(value("Exif.Image.Orientation"));
        double unit = value("Exif.Image.ResolutionUnit");
        // Unit 3 is the centimetre: 118.11 dots per centimetre × 2.54 is about 300 dpi.
        const double scale = unit == 3 ? 2.54 : 1.0;
        bits.xResolution = value("Exif.Image.XResolution") * scale;
        bits.yResolution = value("Exif.Image.YResolution") * scale;
    } catch (const std::exception&) {
        // Damaged metadata: Exiv2's own errors, and the overflow and allocation errors it lets through.
    }
    return bits;
}

// The picture as shown for an Exif orientation (2 … 8).
QImage orientedLikeExif(const QImage& image, int orientation) {
    // Mirroring left to right comes first, then the clockwise turn: 6 is only turned by 90
    // degrees, 5 is mirrored and turned by 270. The other order would exchange the results of 5
    // and 7.
    const bool mirror = orientation == 2 || orientation == 4 || orientation == 5 || orientation == 7;
    QImage out = mirror ? image.mirrored(true, false) : image;
    int degrees = 0;
    switch (orientation) {
    case 3:
    case 4:
        degrees = 180;
        break;
    case 5:
    case 8:
        degrees = 270;
        break;
    case 6:
    case 7:
        degrees = 90;
        break;
    default:
        break;
    }
    return degrees ? out.transformed(QTransform().rotate(degrees)) : out;
}

// A range that runs past the end of the file gives fewer bytes and no error, so callers must check
// the size they got.
QByteArray readRange(const QString& path, qint64 offset, qint64 length) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly) || !file.seek(offset))
        return {};
    return file.read(length);
}

// Format of the trial images read() makes after a failure: if an image of the picture's size
// cannot be allocated, memory was short, otherwise the file is at fault. Pixel sizes match
// decodedBytes.
QImage::Format probeFormat(int depth) {
    return depth > 32 ? QImage::Format_RGBA64 : QImage::Format_RGB32;
}

} // namespace

ImageFileReader::ImageFileReader(QString path, DamagePolicy policy)
    : path_(std::move(path)), policy_(policy) {
    setUpReaders();
}

FourCC ImageFileReader::sniffType(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return kFileTypeUnknown;
    const QByteArray head = file.read(530);
    const auto starts = [&](const char* magic, int n) {
        return head.size() >= n && std::memcmp(head.constData(), magic, size_t(n)) == 0;
    };
    if (starts("\xFF\xD8\xFF", 3))
        return kFileTypeJPEG;
    // Lengths are given because these marks contain a zero byte, at which a string comparison
    // would stop.
    if (starts("II*\0", 4) || starts("MM\0*", 4))
        return kFileTypeTIFF;
    if (starts("\x89PNG\r\n\x1A\n", 8))
        return kFileTypePNG;
    if (starts("%PDF-", 5))
        return kFileTypePDF;
    if (starts("GIF8", 4))
        return kFileTypeGIF;
    if (starts("BM", 2))
        return kFileTypeBMP;
    // PICT: a 512-byte application header, picture size, frame, then the version opcode.
    if (head.size() >= 526) {
        // 522 is 512 for the header, 2 for the size and 8 for the frame. 0011 02FF stands for
        // version 2, 1101 for version 1. The first 512 bytes may hold anything, so this test comes
        // after the signatures at the start.
        const auto* p = reinterpret_cast<const uchar*>(head.constData()) + 522;
        if ((p[0] == 0x00 && p[1] == 0x11 && p[2] == 0x02 && p[3] == 0xFF) || (p[0] == 0x11 && p[1] == 0x01))
            return kFileTypePICT;
    }
    return kFileTypeUnknown;
}

OSErr ImageFileReader::facts(ImageFacts* out) {
    if (!out)
        return kParamErr;
    *out = ImageFacts();
    const QFileInfo info(path_);
    if (!info.exists() || !info.isFile())
        return kFileNotFoundErr;
    // Set before the format is read, so the type is known even when the result is an error, as it
    // is for every PDF.
    out->type = sniffType(path_);
    switch (out->type) {
    case kFileTypeJPEG:
        return jpegFacts(out);
    case kFileTypeTIFF:
        return tiffFacts(out);
    case kFileTypePICT:
        return pictFacts(out);
    case kFileTypePDF:
        return kUnreadablePictureErr;
    default:
        return otherFacts(out);
    }
}

OSErr ImageFileReader::jpegFacts(ImageFacts* out) {
    const JpegHeader h = JpegHeader::readFile(path_);
    if (!h.valid)
        return kUnreadablePictureErr;
    if (!h.complete) {
        if (policy_ == DamagePolicy::Fail)
            return kUnreadablePictureErr;
        warnings_ << QStringLiteral("%1: the JPEG data ends early").arg(path_);
    }
    ExifBits exif;
    if (h.app1Offset >= 0)
        exif = exifBitsOf(readRange(path_, h.app1Offset, h.app1Length));
    // Orientations 5 to 8 include a quarter turn, so the sides change places, and the two
    // resolutions below with them: 4000 × 3000 stored with orientation 6 is reported as 3000 ×
    // 4000. This agrees with read(), which delivers the turned picture.
    const bool turned = exif.orientation >= 5 && exif.orientation <= 8;
    out->width = turned ? h.height : h.width;
    out->height = turned ? h.width : h.height;
    // Three components of 8 bits give 24, four give 32.
    out->depth = h.components * h.precision;
    double x = h.dpiX, y = h.dpiY;
    // The two values are taken as a pair: if either is missing from the header, both come from
    // Exif, so x and y do not mix sources.
    if (x <= 0 || y <= 0) {
        x = exif.xResolution;
        y = exif.yResolution;
    }
    out->xResolution = dpiOrDefault(turned ? y : x);
    out->yResolution = dpiOrDefault(turned ? x : y);
    return kNoErr;
}

OSErr ImageFileReader::tiffFacts(ImageFacts* out) {
    TiffFile tiff(path_);
    if (!tiff.isOpen() || tiff.width() <= 0 || tiff.height() <= 0)
        return kUnreadablePictureErr;
    out->width = tiff.width();
    out->height = tiff.height();
    out->depth = tiff.depth();
    out->xResolution = dpiOrDefault(tiff.xResolution());
    out->yResolution = dpiOrDefault(tiff.yResolution());
    out->pageCount = tiff.pageCount();
    return kNoErr;
}

OSErr ImageFileReader::pictFacts(ImageFacts* out) {
    // Offsets below count from the end of the application header: size at 0, frame from 2 to 9,
    // version at 10, header opcode at 14. The 40 bytes demanded cover the last field read, which
    // ends at 27.
    const QByteArray head = readRange(path_, 512, 64);
    if (head.size() < 40)
        return kUnreadablePictureErr;
    const auto* p = reinterpret_cast<const uchar*>(head.constData());
    const int top = be16s(p + 2), left = be16s(p + 4), bottom = be16s(p + 6), right = be16s(p + 8);
    if (bottom <= top || right <= left)
        return kUnreadablePictureErr;
    out->width = right - left;
    out->height = bottom - top;
    out->depth = 24;
    // Version 2 header opcode 0C00: version -2 carries the resolution as 16.16 fixed numbers.
    if (p[14] == 0x0C && p[15] == 0x00 && be16s(p + 16) == -2) {
        // For example 00480000 is 4,718,592, and divided by 65536 that is 72 dpi.
        out->xResolution = dpiOrDefault(be32(p + 20) / 65536.0);
        out->yResolution = dpiOrDefault(be32(p + 24) / 65536.0);
    }
    return kNoErr;
}

OSErr ImageFileReader::otherFacts(ImageFacts* out) {
    QImageReader reader(path_);
    const QSize size = reader.size();
    if (!reader.canRead())
        return kUnreadablePictureErr;
    const QImage::Format format = reader.imageFormat();
    switch (format) {
    case QImage::Format_Mono:
    case QImage::Format_MonoLSB:
        out->depth = 1;
        break;
    case QImage::Format_Indexed8:
    case QImage::Format_Grayscale8:
    case QImage::Format_Alpha8:
        out->depth = 8;
        break;
    case QImage::Format_Grayscale16:
        out->depth = 16;
        break;
    case QImage::Format_RGBX64:
    case QImage::Format_RGBA64:
    case QImage::Format_RGBA64_Premultiplied:
        out->depth = 48;
        break;
    default:
        // Colour with alpha counts as 24 too, since the alpha channel is not part of the depth
        // reported.
        out->depth = 24;
        break;
    }
    if (size.isValid() && out->type == kFileTypePNG) {
        out->width = size.width();
        out->height = size.height();
        // pHYs states pixels per metre; the chunks before the image data are small.
        QFile file(path_);
        if (file.open(QIODevice::ReadOnly) && file.seek(8)) {
            // A chunk is a 4-byte length, a 4-byte name, the data and a 4-byte checksum. The name
            // and length are read here and the seek at the end passes the data and checksum. pHYs
            // has to stand before IDAT, so the search ends there; 64 chunks bound it in any case.
            for (int i = 0; i < 64; ++i) {
                const QByteArray chunk = file.read(8);
                if (chunk.size() < 8)
                    break;
                const auto* c = reinterpret_cast<const uchar*>(chunk.constData());
                const uint32_t length = be32(c);
                if (std::memcmp(c + 4, "IDAT", 4) == 0)
                    break;
                if (std::memcmp(c + 4, "pHYs", 4) == 0 && length == 9) {
                    const QByteArray body = file.read(9);
                    const auto* b = reinterpret_cast<const uchar*>(body.constData());
                    // Unit 1 is the metre. Unit 0 states only the shape of a pixel and gives no
                    // resolution. 11811 pixels per metre × 0.0254 is about 300 dpi.
                    if (body.size() == 9 && b[8] == 1) {
                        out->xResolution = dpiOrDefault(be32(b) * 0.0254);
                        out->yResolution = dpiOrDefault(be32(b + 4) * 0.0254);
                    }
                    break;
                }
                if (!file.seek(file.pos() + qint64(length) + 4))
                    break;
            }
        }
        return kNoErr;
    }
    // Formats without a cheap header reading: decode once.
    QImage image;
    if (!reader.read(&image))
        return failedRead(size);
    out->width = image.width();
    out->height = image.height();
    out->xResolution = dpiOrDefault(image.dotsPerMeterX() * 0.0254);
    out->yResolution = dpiOrDefault(image.dotsPerMeterY() * 0.0254);
    return kNoErr;
}

// Chooses between out of memory and unreadable after a failed decode. Without a valid size there
// is nothing to judge by, and the file counts as unreadable.
OSErr ImageFileReader::failedRead(const QSize& size) const {
    if (size.isValid()) {
        // Shifting by 20 turns MiB into bytes: the limit is 4,294,967,296. Sizes beyond it are
        // refused without trying an allocation.
        if (decodedBytes(size.width(), size.height(), 32) > qint64(kPictureMemoryLimitMiB) << 20)
            return kMemFullErr;
        // The picture is well formed but does not fit in memory.
        const QImage probe(size, QImage::Format_RGB32);
        if (probe.isNull())
            return kMemFullErr;
    }
    return kUnreadablePictureErr;
}

OSErr ImageFileReader::read(QImage* out, const QSize& fit) {
    if (!out)
        return kParamErr;
    *out = QImage();
    ImageFacts f;
    if (const OSErr err = facts(&f); err != kNoErr)
        return err;
    // The full size counts even when fit asks for a small picture. 20000 × 20000 at 24 bits is
    // 1,600,000,000 bytes and passes.
    if (decodedBytes(f.width, f.height, f.depth) > qint64(kPictureMemoryLimitMiB) << 20)
        return kMemFullErr;
    QImage image;
    if (f.type == kFileTypePICT) {
        QFile file(path_);
        if (!file.open(QIODevice::ReadOnly))
            return kFileNotFoundErr;
        image = PictReader::decode(file.readAll());
        if (image.isNull())
            return kUnreadablePictureErr;
    }
    // Depth counts a whole pixel: 24 and 32 are taken as 8-bit samples and left to Qt first, while
    // 16 and 48 go straight to TiffFile.
    const bool sixteenBitTiff = f.type == kFileTypeTIFF && f.depth >= 16 && f.depth != 24 && f.depth != 32;
    if (!sixteenBitTiff && f.type != kFileTypePICT) {
        QImageReader reader(path_);
        reader.setAutoTransform(true);
        const QSize stored = reader.size();
        if (fit.isValid() && stored.isValid() &&
            (stored.width() > fit.width() || stored.height() > fit.height())) {
            // Fit the stored picture into a square of the box's longer side so that a turned
            // picture fits the same way it would unturned.
            const int side = std::max(fit.width(), fit.height());
            // 4000 × 3000 with orientation 6 for a box of 300 × 600 is decoded at 600 × 450 and
            // turned to 450 × 600; the scaling further down makes it 300 × 400. expandedTo keeps a
            // very narrow picture from shrinking to a side of 0.
            reader.setScaledSize(stored.scaled(side, side, Qt::KeepAspectRatio).expandedTo(QSize(1, 1)));
        }
        // A TIFF that Qt cannot read has not failed yet; TiffFile gets its turn next.
        if (!reader.read(&image) && f.type != kFileTypeTIFF) {
            const QImage probe(QSize(f.width, f.height), probeFormat(f.depth));
            return probe.isNull() ? kMemFullErr : kUnreadablePictureErr;
        }
    }
    if (image.isNull() && f.type == kFileTypeTIFF) {
        TiffFile tiff(path_);
        image = tiff.read();
        if (image.isNull()) {
            const QImage probe(QSize(f.width, f.height), probeFormat(f.depth));
            return probe.isNull() ? kMemFullErr : kUnreadablePictureErr;
        }
    }
    if (fit.isValid() && (image.width() > fit.width() || image.height() > fit.height()))
        image = image.scaled(fit, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    // Failed decodes have returned above, so a null image here means the scaled copy could not be
    // allocated.
    if (image.isNull())
        return kMemFullErr;
    // The resolution shrinks with the pixels so that the printed size stays: 3000 pixels at 300
    // dpi reduced to 600 give scale 0.2 and 60 dpi, 10 inches either way. That is stored as 2362
    // dots per metre.
    const double scale = f.width > 0 ? double(image.width()) / f.width : 1.0;
    image.setDotsPerMeterX(int(std::lround(f.xResolution * scale / 0.0254)));
    image.setDotsPerMeterY(int(std::lround(f.yResolution * scale / 0.0254)));
    *out = std::move(image);
    return kNoErr;
}

QImage ImageFileReader::embeddedThumbnail(const QSize& atLeast) {
    // Only JPEG files carry one we use; the Exif block is read straight from its segment.
    if (sniffType(path_) != kFileTypeJPEG)
        return {};
    const JpegHeader h = JpegHeader::readFile(path_);
    if (!h.valid || (!h.complete && policy_ == DamagePolicy::Fail) || h.app1Offset < 0)
        return {};
    const QByteArray app1 = readRange(path_, h.app1Offset, h.app1Length);
    if (app1.size() <= 10)
        return {};
    try {
        Exiv2::ExifData ed;
        Exiv2::ExifParser::decode(ed, reinterpret_cast<const Exiv2::byte*>(app1.constData()) + 10,
                                  uint32_t(app1.size() - 10));
        const Exiv2::DataBuf buf = Exiv2::ExifThumbC(ed).copy();
        if (buf.size_ == 0)
            return {};
        QImage small = QImage::fromData(buf.pData_, int(buf.size_));
        // Comparing the longer sides makes the test independent of a quarter turn: 160 × 120 is
        // enough for a box of 100 × 150, but not for 200 × 100.
        if (small.isNull() ||
            std::max(small.width(), small.height()) < std::max(atLeast.width(), atLeast.height()))
            return {};
        // A thumbnail with another shape is letterboxed or cropped: not a picture of the whole.
        const double own = double(h.width) / h.height;
        const double its = double(small.width()) / small.height();
        // Both shapes are compared as stored, before any turning, with 2 percent allowed. For 3000
        // × 2000 (1.5) a thumbnail of 160 × 120 (1.333) differs by 0.167, more than the 0.03
        // allowed, and is refused.
        if (std::fabs(own - its) > 0.02 * own)
            return {};
        const ExifBits bits = exifBitsOf(app1);
        // The shape test needed the stored sides, so the turn comes only now. Orientations 0 and 1
        // need none.
        if (bits.orientation > 1 && bits.orientation <= 8)
            small = orientedLikeExif(small, bits.orientation);
        return small;
    } catch (const std::exception&) {
        // Damaged metadata: Exiv2's own errors, and the overflow and allocation errors it lets through.
        return {};
    }
}

} // namespace qlr
