/*
 * Walks the marker segments of a JPEG file from its start to the first scan and collects size,
 * density and the place of the Exif segment. parseFile maps the file, or reads it whole when
 * mapping fails, and hands the bytes to parse. Once a scan is reached after a usable frame header,
 * endsWithEOI searches the image data for the end marker. Fields found before a parsing failure
 * stay filled in, so callers must look at valid first.
 */
#include "JpegHeader.h"

#include <QFile>

#include <algorithm>
#include <cstring>

namespace qlr {

namespace {

int be16(const uchar* p) {
    return (int(p[0]) << 8) | int(p[1]);
}

// C4, C8 and CC lie in the frame range but are not frame headers; C4, for one, holds Huffman
// tables.
bool isFrameMarker(uchar m) {
    return m >= 0xC0 && m <= 0xCF && m != 0xC4 && m != 0xC8 && m != 0xCC;
}

// The entropy-coded data never holds FF D9: every FF in it is followed by 00 or a restart marker.
bool endsWithEOI(const uchar* data, qint64 from, qint64 size) {
    // EOI normally sits at the very end, perhaps followed by padding or a trailer.
    const qint64 tailStart = std::max(from, size - 65536);
    // The search never goes below from, the start of the scan data, so the end marker of a
    // thumbnail inside an earlier Exif segment does not count.
    for (qint64 i = size - 2; i >= tailStart; --i)
        if (data[i] == 0xFF && data[i + 1] == 0xD9)
            return true;
    for (qint64 i = from; i + 1 < tailStart; ++i)
        if (data[i] == 0xFF && data[i + 1] == 0xD9)
            return true;
    return false;
}

} // namespace

JpegHeader JpegHeader::parse(const uchar* data, qint64 size) {
    JpegHeader h;
    if (size < 4 || data[0] != 0xFF || data[1] != 0xD8)
        return h;
    qint64 pos = 2;
    bool haveFrame = false;
    while (pos + 4 <= size) {
        if (data[pos] != 0xFF)
            return h;
        const uchar marker = data[pos + 1];
        // Any number of FF bytes may precede a marker; moving on by one lets the last FF pair with
        // the marker code.
        if (marker == 0xFF) { // fill byte
            ++pos;
            continue;
        }
        // These markers stand alone, with no length field to read.
        if (marker == 0xD8 || marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7)) {
            pos += 2;
            continue;
        }
        if (marker == 0xD9)
            return h;
        const int length = be16(data + pos + 2);
        // The length counts its own two bytes but not the marker. A length of 16 leaves 14 bytes
        // of content, and the next marker is 18 bytes after this one.
        if (length < 2 || pos + 2 + length > size)
            return h;
        const uchar* seg = data + pos + 4;
        const int segLength = length - 2;
        if (marker == 0xE0 && segLength >= 12 && std::memcmp(seg, "JFIF\0", 5) == 0) {
            h.densityUnits = seg[7];
            h.xDensity = be16(seg + 8);
            h.yDensity = be16(seg + 10);
        } else if (marker == 0xE1 && h.app1Offset < 0 && segLength >= 6 &&
                   std::memcmp(seg, "Exif\0\0", 6) == 0) {
            // Only the first Exif segment is recorded. The stored length adds the two marker
            // bytes, so offset and length together span the whole segment.
            h.app1Offset = pos;
            h.app1Length = length + 2;
        } else if (isFrameMarker(marker) && segLength >= 6) {
            h.precision = seg[0];
            h.height = be16(seg + 1);
            h.width = be16(seg + 3);
            h.components = seg[5];
            haveFrame = true;
        } else if (marker == 0xDA) {
            h.valid = haveFrame && h.width > 0 && h.height > 0 && h.components > 0;
            h.complete = h.valid && endsWithEOI(data, pos + 2 + length, size);
            return h;
        }
        pos += 2 + length;
    }
    return h;
}

JpegHeader JpegHeader::parseFile(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const qint64 size = file.size();
    if (uchar* mapped = file.map(0, size)) {
        // The header holds plain values and no pointers into the data, so the mapping can be
        // released before it is returned.
        JpegHeader h = parse(mapped, size);
        file.unmap(mapped);
        return h;
    }
    const QByteArray bytes = file.readAll();
    return parse(reinterpret_cast<const uchar*>(bytes.constData()), bytes.size());
}

} // namespace qlr
