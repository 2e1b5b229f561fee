#include "PictWriter.h"

#include "InwellTypes.h"
#include "PictureFileWriter.h"

#include <QFile>

#include <cerrno>
#include <cmath>
#include <unistd.h>

namespace qlr {

namespace {

class BigEndianBuffer {
public:
    void u8(int v) { bytes.append(char(uint8_t(v))); }
    void u16(int v) {
        u8(v >> 8);
        u8(v);
    }
    void u32(uint32_t v) {
        u16(int(v >> 16));
        u16(int(v & 0xFFFF));
    }
    void rect(int top, int left, int bottom, int right) {
        u16(top);
        u16(left);
        u16(bottom);
        u16(right);
    }
    void fixed(double v) { u32(uint32_t(std::lround(v * 65536.0))); }
    void pad() {
        if (bytes.size() % 2)
            u8(0);
    }
    QByteArray bytes;
};

constexpr int kOpVersion = 0x0011;
constexpr int kOpHeader = 0x0C00;
constexpr int kOpClip = 0x0001;
constexpr int kOpDefHilite = 0x001E;
constexpr int kOpDirectBitsRect = 0x009A;
constexpr int kOpEnd = 0x00FF;
// Rows up to this many bytes give their packed length in one byte. QuickDraw's own limit is 250;
// ImageMagick reads rows of 251 to 264 bytes (widths 63 to 66) only with a one-byte length, and
// every reader takes one byte for these widths since their packed rows stay below 256 bytes.
constexpr int kOneByteCountLimit = 264;

} // namespace

QByteArray PictWriter::packBits(const uchar* data, int length) {
    QByteArray out;
    int i = 0;
    while (i < length) {
        // A run of three or more equal bytes is worth a repeat code.
        int run = 1;
        while (i + run < length && run < 128 && data[i + run] == data[i])
            ++run;
        if (run >= 3) {
            out.append(char(uint8_t(257 - run)));
            out.append(char(data[i]));
            i += run;
            continue;
        }
        int literal = 0;
        while (i + literal < length && literal < 128) {
            const int j = i + literal;
            if (j + 2 < length && data[j] == data[j + 1] && data[j] == data[j + 2])
                break;
            ++literal;
        }
        out.append(char(uint8_t(literal - 1)));
        out.append(reinterpret_cast<const char*>(data + i), literal);
        i += literal;
    }
    return out;
}

QByteArray PictWriter::encode(const QImage& source, double xDpi, double yDpi) {
    if (source.isNull() || source.width() > kMaxSide || source.height() > kMaxSide)
        return {};
    const QImage image = source.convertToFormat(QImage::Format_RGB888);
    if (image.isNull())
        return {};
    const int width = image.width(), height = image.height();
    const int rowBytes = width * 4;
    const double hRes = xDpi > 0 ? xDpi : 72.0, vRes = yDpi > 0 ? yDpi : 72.0;

    BigEndianBuffer b;
    b.bytes.fill('\0', 512);
    b.u16(0); // picture size, patched below
    b.rect(0, 0, height, width);
    b.u16(kOpVersion);
    b.u16(0x02FF);
    b.u16(kOpHeader);
    b.u16(0xFFFE); // extended version 2 header
    b.u16(0);
    b.fixed(hRes);
    b.fixed(vRes);
    b.rect(0, 0, height, width);
    b.u32(0);
    b.u16(kOpDefHilite);
    b.u16(kOpClip);
    b.u16(10);
    b.rect(0, 0, height, width);

    b.u16(kOpDirectBitsRect);
    b.u32(0x000000FF); // base address placeholder of direct pixmaps
    b.u16(0x8000 | rowBytes);
    b.rect(0, 0, height, width);
    b.u16(0); // pmVersion
    b.u16(4); // packType: components packed separately
    b.u32(0); // packSize
    b.fixed(hRes);
    b.fixed(vRes);
    b.u16(16);                   // pixelType: RGBDirect
    b.u16(32);                   // pixelSize
    b.u16(3);                    // cmpCount
    b.u16(8);                    // cmpSize
    b.u32(0);                    // planeBytes
    b.u32(0);                    // pmTable
    b.u32(0);                    // pmReserved
    b.rect(0, 0, height, width); // source
    b.rect(0, 0, height, width); // destination
    b.u16(0);                    // srcCopy

    QByteArray planes(width * 3, '\0');
    for (int y = 0; y < height; ++y) {
        const uchar* in = image.constScanLine(y);
        for (int x = 0; x < width; ++x) {
            planes[x] = char(in[3 * x]);
            planes[width + x] = char(in[3 * x + 1]);
            planes[2 * width + x] = char(in[3 * x + 2]);
        }
        if (rowBytes < 8) {
            // Rows this short are stored unpacked, still component by component.
            b.bytes.append(planes);
            continue;
        }
        const QByteArray packed =
            packBits(reinterpret_cast<const uchar*>(planes.constData()), int(planes.size()));
        if (rowBytes > kOneByteCountLimit)
            b.u16(int(packed.size()));
        else
            b.u8(int(packed.size()));
        b.bytes.append(packed);
    }
    b.pad();
    b.u16(kOpEnd);

    const qint64 pictureSize = b.bytes.size() - 512;
    b.bytes[512] = char(uint8_t((pictureSize >> 8) & 0xFF));
    b.bytes[513] = char(uint8_t(pictureSize & 0xFF));
    return b.bytes;
}

OSErr PictWriter::write(const QImage& image, const QString& path, double xDpi, double yDpi) {
    if (image.isNull() || image.width() > kMaxSide || image.height() > kMaxSide)
        return kParamErr;
    const QByteArray bytes = encode(image, xDpi, yDpi);
    if (bytes.isEmpty())
        return kMemFullErr;
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return osErrForErrno(errno);
    errno = 0;
    if (file.write(bytes) != bytes.size() || !file.flush() || ::fsync(file.handle()) != 0)
        return osErrForErrno(errno ? errno : EIO);
    return kNoErr;
}

} // namespace qlr
