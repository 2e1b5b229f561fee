/*
 * Walks the marker segments of a JPEG without decoding pixels and gathers size, components,
 * orientation, resolution and the place of the Exif block. readFile and parse both go through
 * read, which steps from segment to segment up to the start of scan and calls parseExif for the
 * first Exif segment. damaged is set when a segment does not fit the data; valid needs a frame
 * followed by a scan.
 */
#include "JpegHeader.h"

#include <QFile>

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace qlr {

namespace {

struct Reader {
    const uint8_t* data;
    size_t size;
    bool little = false;

    // Comparing with size - off avoids the wrap that off + n could have when off comes from the
    // file. u16 and u32 check nothing themselves, so callers ask here first. With size 100 and off
    // 96, n = 8 fails because 4 bytes remain.
    bool has(size_t off, size_t n) const { return off <= size && n <= size - off; }
    unsigned u16(size_t off) const {
        return little ? data[off] | (data[off + 1] << 8) : (data[off] << 8) | data[off + 1];
    }
    uint32_t u32(size_t off) const {
        return little ? uint32_t(data[off]) | (uint32_t(data[off + 1]) << 8) |
                            (uint32_t(data[off + 2]) << 16) | (uint32_t(data[off + 3]) << 24)
                      : (uint32_t(data[off]) << 24) | (uint32_t(data[off + 1]) << 16) |
                            (uint32_t(data[off + 2]) << 8) | uint32_t(data[off + 3]);
    }
};

int be16(const uchar* p) {
    return (int(p[0]) << 8) | int(p[1]);
}

double rational(const Reader& r, uint32_t off) {
    if (!r.has(off, 8))
        return 0;
    const uint32_t den = r.u32(off + 4);
    return den ? double(r.u32(off)) / den : 0;
}

struct ExifFacts {
    int orientation = 1;
    double dpiX = 0;
    double dpiY = 0;
};

// IFD0 of the Exif block: orientation and resolution.
ExifFacts parseExif(const uint8_t* p, size_t n) {
    ExifFacts facts;
    Reader r{p, n};
    if (!r.has(0, 8))
        return facts;
    if (p[0] == 'I' && p[1] == 'I')
        r.little = true;
    else if (!(p[0] == 'M' && p[1] == 'M'))
        return facts;
    const uint32_t ifd = r.u32(4);
    if (!r.has(ifd, 2))
        return facts;
    const unsigned count = r.u16(ifd);
    double xres = 0, yres = 0;
    unsigned unit = 2;
    for (unsigned i = 0; i < count; ++i) {
        // Entries of 12 bytes follow the 2-byte count: with the directory at 8, entry 3 starts at
        // 8 + 2 + 36 = 46. A cut-off directory keeps what was read so far.
        const size_t e = ifd + 2 + size_t(i) * 12;
        if (!r.has(e, 12))
            break;
        const unsigned tag = r.u16(e);
        const unsigned type = r.u16(e + 2);
        // A 16-bit value sits in the first two bytes of the 4-byte value field in either byte
        // order. A rational does not fit there, so its field holds an offset from the start of the
        // block.
        if (tag == 0x0112 && type == 3)
            facts.orientation = int(r.u16(e + 8));
        else if (tag == 0x0128 && type == 3)
            unit = r.u16(e + 8);
        else if (tag == 0x011A && type == 5)
            xres = rational(r, r.u32(e + 8));
        else if (tag == 0x011B && type == 5)
            yres = rational(r, r.u32(e + 8));
    }
    if (facts.orientation < 1 || facts.orientation > 8)
        facts.orientation = 1;
    // Unit 3 is dots per centimetre, so 118.11 becomes 300 dpi. With a unit other than 2 or 3 the
    // numbers have no physical size and dpi stays 0.
    const double scale = unit == 3 ? 2.54 : unit == 2 ? 1.0 : 0.0;
    if (xres > 0 && scale > 0) {
        facts.dpiX = xres * scale;
        facts.dpiY = (yres > 0 ? yres : xres) * scale;
    }
    return facts;
}

bool isFrameMarker(uchar m) {
    // C4, C8 and CC lie in the range but are no frame headers: Huffman tables, a reserved marker
    // and arithmetic conditioning.
    return m >= 0xC0 && m <= 0xCF && m != 0xC4 && m != 0xC8 && m != 0xCC;
}

// The entropy-coded data never holds FF D9: every FF in it is followed by 00 or a restart marker.
bool endsWithEOI(const uchar* data, qint64 from, qint64 size) {
    // EOI normally sits at the very end, perhaps followed by padding or a trailer.
    const qint64 tailStart = std::max(from, size - 65536);
    for (qint64 i = size - 2; i >= tailStart; --i)
        if (data[i] == 0xFF && data[i + 1] == 0xD9)
            return true;
    for (qint64 i = from; i + 1 < tailStart; ++i)
        if (data[i] == 0xFF && data[i + 1] == 0xD9)
            return true;
    return false;
}

} // namespace

JpegHeader JpegHeader::read(const uchar* data, qint64 size) {
    JpegHeader h;
    if (size < 4 || data[0] != 0xFF || data[1] != 0xD8) {
        h.damaged = true;
        return h;
    }
    double jfifX = 0, jfifY = 0;
    ExifFacts exif;
    qint64 pos = 2;
    while (pos + 4 <= size) {
        if (data[pos] != 0xFF) {
            h.damaged = true;
            break;
        }
        const uchar marker = data[pos + 1];
        if (marker == 0xFF) { // fill byte
            ++pos;
            continue;
        }
        // These markers stand alone; a length read after them would really be the start of the
        // next marker.
        if (marker == 0xD8 || marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7)) {
            pos += 2;
            continue;
        }
        if (marker == 0xD9)
            break;
        // The length counts its own two bytes but not the marker: 16 means 14 bytes of content and
        // the next marker at pos + 18. A value under 2 would make segLength negative.
        const int length = be16(data + pos + 2);
        if (length < 2 || pos + 2 + length > size) {
            h.damaged = true;
            break;
        }
        const uchar* seg = data + pos + 4;
        const int segLength = length - 2;
        if (isFrameMarker(marker) && !h.frame) {
            if (segLength < 6) {
                h.damaged = true;
                break;
            }
            h.precision = seg[0];
            h.height = be16(seg + 1);
            h.width = be16(seg + 3);
            h.components = seg[5];
            h.embeddable = (marker == 0xC0 || marker == 0xC1 || marker == 0xC2) && h.precision == 8 &&
                           (h.components == 1 || h.components == 3 || h.components == 4);
            h.frame = h.width > 0 && h.height > 0 && h.components > 0;
            if (!h.frame)
                break;
        } else if (marker == 0xE0 && segLength >= 12 && std::memcmp(seg, "JFIF\0", 5) == 0) {
            // Unit 0 gives just an aspect ratio, so it is not taken as a resolution.
            const int units = seg[7];
            if (units == 1 || units == 2) {
                const double scale = units == 2 ? 2.54 : 1.0;
                jfifX = be16(seg + 8) * scale;
                jfifY = be16(seg + 10) * scale;
            }
        } else if (marker == 0xE1 && h.app1Offset < 0 && segLength > 6 &&
                   std::memcmp(seg, "Exif\0\0", 6) == 0) {
            // Offset and length cover the whole segment, marker included, hence length + 2.
            h.app1Offset = pos;
            h.app1Length = length + 2;
            exif = parseExif(seg + 6, size_t(segLength - 6));
        } else if (marker == 0xEE && segLength >= 5 && std::memcmp(seg, "Adobe", 5) == 0) {
            h.adobe = true;
        } else if (marker == 0xDA) {
            // Entropy-coded data follows, which has no segment lengths to step over, so the walk
            // ends here.
            h.valid = h.frame;
            h.complete = h.valid && endsWithEOI(data, pos + 2 + length, size);
            break;
        }
        pos += 2 + length;
    }
    h.exifOrientation = exif.orientation;
    // JFIF wins when both axes are positive; otherwise the Exif values stand, which may be 0.
    if (jfifX > 0 && jfifY > 0) {
        h.dpiX = jfifX;
        h.dpiY = jfifY;
    } else {
        h.dpiX = exif.dpiX;
        h.dpiY = exif.dpiY;
    }
    return h;
}

JpegHeader JpegHeader::readFile(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const qint64 size = file.size();
    // Mapping spares reading a whole picture for its headers; readAll takes over where mapping
    // fails.
    if (uchar* mapped = file.map(0, size)) {
        JpegHeader h = read(mapped, size);
        file.unmap(mapped);
        return h;
    }
    const QByteArray bytes = file.readAll();
    return read(reinterpret_cast<const uchar*>(bytes.constData()), bytes.size());
}

std::optional<JpegHeader> JpegHeader::parse(const QByteArray& bytes) {
    const JpegHeader h = read(reinterpret_cast<const uchar*>(bytes.constData()), bytes.size());
    // Neither valid nor complete is asked for, so bytes that end after the frame header but before
    // the scan can still pass.
    if (!h.frame || h.damaged)
        return std::nullopt;
    return h;
}

} // namespace qlr
