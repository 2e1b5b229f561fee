/*
 * Decodes a PICT file by stepping through its opcodes until the first direct pixmap, whose pixels
 * become the result. decode skips the opcodes it can pass over, readDirectPixmap reads and checks
 * the pixmap's fields, and readPixels fills the image row by row, with unpackBits expanding packed
 * rows. All of them but unpackBits move one shared Cursor forward, so fields must be read or
 * skipped in file order. Damaged or unsupported content ends in a null image.
 */
#include "PictReader.h"

#include <cstring>

namespace qlr {

namespace {

// Reads big-endian values with bounds checks. A read past the end returns 0 and clears ok_, which
// no method sets again, so a run of fields can be read first and ok() tested once. It points into
// the byte array without owning it, so the array must outlive it. A copy remembers position and
// state for a second attempt.
class Cursor {
public:
    Cursor(const QByteArray& bytes, qsizetype start)
        : data_(reinterpret_cast<const uchar*>(bytes.constData())), size_(bytes.size()), pos_(start) {}
    // The test for negative n matters to skip: a size field smaller than 2 makes the callers'
    // subtraction negative, and that must fail, not move backwards.
    bool has(qsizetype n) const { return n >= 0 && pos_ + n <= size_; }
    int u8() { return has(1) ? data_[pos_++] : (ok_ = false, 0); }
    int u16() {
        if (!has(2))
            return ok_ = false, 0;
        const int v = (data_[pos_] << 8) | data_[pos_ + 1];
        pos_ += 2;
        return v;
    }
    int s16() { return int16_t(u16()); }
    uint32_t u32() {
        const uint32_t hi = uint32_t(u16());
        return (hi << 16) | uint32_t(u16());
    }
    void skip(qsizetype n) {
        if (has(n))
            pos_ += n;
        else
            ok_ = false;
    }
    // Evenness is measured from the start of the file, which suits the picture data because it
    // begins at the even offset 512.
    void align() {
        if (pos_ % 2)
            ++pos_;
    }
    const uchar* here() const { return data_ + pos_; }
    qsizetype left() const { return size_ - pos_; }
    bool ok() const { return ok_; }

private:
    const uchar* data_;
    qsizetype size_;
    qsizetype pos_;
    bool ok_ = true;
};

QImage readPixels(Cursor& c, int width, int height, int rowBytes, int packType, int cmpCount,
                  int oneByteLimit);

QImage readDirectPixmap(Cursor& c, bool hasBaseAddress, bool hasRegion) {
    if (hasBaseAddress)
        c.skip(4);
    // The two top bits are not part of the row length: 0x8190 gives 0x0190, 400 bytes, enough for
    // 100 pixels.
    const int rowBytes = c.u16() & 0x3FFF;
    const int top = c.s16(), left = c.s16(), bottom = c.s16(), right = c.s16();
    c.skip(2); // pmVersion
    const int packType = c.u16();
    c.skip(4 + 8); // packSize, resolutions
    const int pixelType = c.u16();
    const int pixelSize = c.u16();
    const int cmpCount = c.u16();
    const int cmpSize = c.u16();
    c.skip(12);
    c.skip(16); // source and destination rectangles
    c.skip(2);  // transfer mode
    if (hasRegion)
        c.skip(c.u16() - 2);
    const int width = right - left, height = bottom - top;
    // The fields were read without checks, so this one test covers them all. rowBytes is at most
    // 16383, so requiring four bytes per pixel also limits the width to 4095; readPixels relies on
    // it when it indexes unpacked rows.
    if (!c.ok() || width <= 0 || height <= 0 || pixelType != 16 || pixelSize != 32 || cmpSize != 8 ||
        (cmpCount != 3 && cmpCount != 4) || rowBytes < width * 4)
        return {};
    // QuickDraw gives rows over 250 bytes a two-byte length; ImageMagick's writer (and ours) keeps
    // one byte up to 264. Try QuickDraw's rule first.
    const Cursor pixels = c;
    QImage image = readPixels(c, width, height, rowBytes, packType, cmpCount, 250);
    // The two rules differ only for rows of 251 to 264 bytes, such as 64 pixels with 256.
    // Restoring the saved cursor brings back both the position and the ok state that the first
    // attempt changed.
    if (image.isNull() && rowBytes > 250 && rowBytes <= 264) {
        c = pixels;
        image = readPixels(c, width, height, rowBytes, packType, cmpCount, 264);
    }
    return image;
}

// Reads height rows, each into the same buffer, and gives null as soon as one is short or badly
// packed. oneByteLimit is the largest rowBytes whose packed length is stored in one byte.
QImage readPixels(Cursor& c, int width, int height, int rowBytes, int packType, int cmpCount,
                  int oneByteLimit) {
    QImage image(width, height, cmpCount == 4 ? QImage::Format_ARGB32 : QImage::Format_RGB32);
    if (image.isNull())
        return {};
    const bool planar = packType == 4 || rowBytes < 8;
    const bool packed = rowBytes >= 8 && packType != 1 && packType != 2;
    // A planar row holds one run of width bytes per component. With pack type 4, width 100 and 3
    // components it unpacks to 300 bytes, although rowBytes is 400.
    const qsizetype rowLength = planar ? qsizetype(width) * cmpCount : rowBytes;
    QByteArray row(rowLength, '\0');
    auto* out = reinterpret_cast<uchar*>(row.data());
    for (int y = 0; y < height; ++y) {
        if (packed) {
            const int count = rowBytes > oneByteLimit ? c.u16() : c.u8();
            if (!c.ok() || !c.has(count))
                return {};
            qsizetype used = 0;
            const bool good = PictReader::unpackBits(c.here(), count, &used, out, rowLength);
            // The cursor moves by the stored count, not by what unpackBits consumed, so the next
            // row starts where the file says it does.
            c.skip(count);
            if (!good)
                return {};
        } else {
            if (!c.has(rowLength))
                return {};
            std::memcpy(out, c.here(), size_t(rowLength));
            c.skip(rowLength);
        }
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < width; ++x) {
            if (planar) {
                const int a = cmpCount == 4 ? out[x] : 255;
                // With four components the alpha run comes first: for width 100, alpha is at 0 to
                // 99, red from 100, green from 200 and blue from 300.
                const int base = cmpCount == 4 ? width : 0;
                line[x] = qRgba(out[base + x], out[base + width + x], out[base + 2 * width + x], a);
            } else {
                // The first of the four bytes of each pixel is not used.
                line[x] = qRgb(out[4 * x + 1], out[4 * x + 2], out[4 * x + 3]);
            }
        }
    }
    return image;
}

} // namespace

// A control byte n of 0 to 127 copies the next n + 1 bytes, -1 to -127 repeats the next byte 1 - n
// times, and -128 does nothing. The bytes 02 01 02 03 FD 09 give 1 2 3 9 9 9 9, with used set to
// 6. When a run would overstep either buffer, the method returns false and leaves used unset.
bool PictReader::unpackBits(const uchar* data, qsizetype length, qsizetype* used, uchar* out,
                            qsizetype outLength) {
    qsizetype in = 0, o = 0;
    while (o < outLength && in < length) {
        const int n = int8_t(data[in++]);
        if (n >= 0) {
            const qsizetype count = n + 1;
            if (in + count > length || o + count > outLength)
                return false;
            std::memcpy(out + o, data + in, size_t(count));
            in += count;
            o += count;
        } else if (n != -128) {
            const qsizetype count = 1 - n;
            if (in >= length || o + count > outLength)
                return false;
            std::memset(out + o, data[in++], size_t(count));
            o += count;
        }
    }
    *used = in;
    return o == outLength;
}

QImage PictReader::decode(const QByteArray& file) {
    Cursor c(file, 512);
    c.skip(2 + 8); // picture size, frame
    if (c.u16() != 0x0011 || c.u16() != 0x02FF)
        return {};
    while (c.ok() && c.left() >= 2) {
        // Opcodes start at even offsets, so data of odd length is followed by a padding byte.
        c.align();
        const int op = c.u16();
        switch (op) {
        case 0x0000: // NOP
        case 0x001E: // DefHilite
            break;
        case 0x0C00: // header
            c.skip(24);
            break;
        case 0x0001: // clip region
            // A region's size word counts itself, hence the minus 2; the size of a long comment,
            // below, does not.
            c.skip(c.u16() - 2);
            break;
        case 0x00A0: // short comment
            c.skip(2);
            break;
        case 0x00A1: // long comment
            c.skip(2);
            c.skip(c.u16());
            break;
        case 0x009A:
        case 0x009B:
            return readDirectPixmap(c, true, op == 0x009B);
        default:
            // Anything else (vector drawing, indexed pixmaps, QuickTime) we do not draw.
            return {};
        }
    }
    return {};
}

} // namespace qlr
