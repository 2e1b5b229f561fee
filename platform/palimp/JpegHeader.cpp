#include "JpegHeader.h"

#include <cstdint>

namespace qlr {

namespace {

struct Reader {
    const uint8_t* data;
    size_t size;
    bool little = false;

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

double rational(const Reader& r, uint32_t off) {
    if (!r.has(off, 8))
        return 0;
    const uint32_t den = r.u32(off + 4);
    return den ? double(r.u32(off)) / den : 0;
}

// IFD0 of the Exif block: orientation and resolution.
void parseExif(const uint8_t* p, size_t n, JpegHeader& h) {
    Reader r{p, n};
    if (!r.has(0, 8))
        return;
    if (p[0] == 'I' && p[1] == 'I')
        r.little = true;
    else if (!(p[0] == 'M' && p[1] == 'M'))
        return;
    const uint32_t ifd = r.u32(4);
    if (!r.has(ifd, 2))
        return;
    const unsigned count = r.u16(ifd);
    double xres = 0, yres = 0;
    unsigned unit = 2;
    for (unsigned i = 0; i < count; ++i) {
        const size_t e = ifd + 2 + size_t(i) * 12;
        if (!r.has(e, 12))
            return;
        const unsigned tag = r.u16(e);
        const unsigned type = r.u16(e + 2);
        if (tag == 0x0112 && type == 3)
            h.exifOrientation = int(r.u16(e + 8));
        else if (tag == 0x0128 && type == 3)
            unit = r.u16(e + 8);
        else if (tag == 0x011A && type == 5)
            xres = rational(r, r.u32(e + 8));
        else if (tag == 0x011B && type == 5)
            yres = rational(r, r.u32(e + 8));
    }
    if (h.exifOrientation < 1 || h.exifOrientation > 8)
        h.exifOrientation = 1;
    const double scale = unit == 3 ? 2.54 : unit == 2 ? 1.0 : 0.0;
    if (h.dpiX <= 0 && xres > 0 && scale > 0) {
        h.dpiX = xres * scale;
        h.dpiY = (yres > 0 ? yres : xres) * scale;
    }
}

} // namespace

std::optional<JpegHeader> JpegHeader::parse(const QByteArray& bytes) {
    const auto* p = reinterpret_cast<const uint8_t*>(bytes.constData());
    const size_t n = size_t(bytes.size());
    if (n < 4 || p[0] != 0xFF || p[1] != 0xD8)
        return std::nullopt;
    JpegHeader h;
    bool haveFrame = false;
    double jfifX = 0, jfifY = 0;
    size_t pos = 2;
    while (pos + 4 <= n) {
        if (p[pos] != 0xFF)
            return std::nullopt;
        const uint8_t marker = p[pos + 1];
        if (marker == 0xFF) {
            ++pos;
            continue;
        }
        if (marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7)) {
            pos += 2;
            continue;
        }
        const size_t len = (size_t(p[pos + 2]) << 8) | p[pos + 3];
        if (len < 2 || pos + 2 + len > n)
            return std::nullopt;
        const uint8_t* seg = p + pos + 4;
        const size_t segLen = len - 2;
        const bool sof =
            marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
        if (sof && !haveFrame) {
            if (segLen < 6)
                return std::nullopt;
            h.precision = seg[0];
            h.height = (seg[1] << 8) | seg[2];
            h.width = (seg[3] << 8) | seg[4];
            h.components = seg[5];
            h.embeddable = (marker == 0xC0 || marker == 0xC1 || marker == 0xC2) && h.precision == 8 &&
                           (h.components == 1 || h.components == 3 || h.components == 4);
            haveFrame = true;
        } else if (marker == 0xE0 && segLen >= 12 && std::equal(seg, seg + 5, "JFIF")) {
            const unsigned units = seg[7];
            const double x = (seg[8] << 8) | seg[9];
            const double y = (seg[10] << 8) | seg[11];
            if (units == 1 || units == 2) {
                const double scale = units == 2 ? 2.54 : 1.0;
                jfifX = x * scale;
                jfifY = y * scale;
            }
        } else if (marker == 0xE1 && segLen > 6 && std::equal(seg, seg + 6, "Exif\0\0")) {
            parseExif(seg + 6, segLen - 6, h);
        } else if (marker == 0xEE && segLen >= 5 && std::equal(seg, seg + 5, "Adobe")) {
            h.adobe = true;
        } else if (marker == 0xDA || marker == 0xD9) {
            break;
        }
        pos += 2 + len;
    }
    if (!haveFrame || h.width <= 0 || h.height <= 0)
        return std::nullopt;
    if (jfifX > 0 && jfifY > 0) {
        h.dpiX = jfifX;
        h.dpiY = jfifY;
    }
    return h;
}

} // namespace qlr
