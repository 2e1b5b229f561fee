/*
 * Moves pictures between Qt and leptonica by copying pixels row by row, so neither side keeps a
 * pointer into the other's memory. Both directions handle two layouts, 8-bit grey and 32-bit
 * colour, and toImage() first brings other depths and palettes to one of them. Each object owns
 * its Pix, which is released on destruction or when another one is moved in.
 */
#include "PixImage.h"

#include "PalimpError.h"

#include <leptonica/allheaders.h>

namespace qlr {

PixImage::~PixImage() {
    if (m_pix)
        pixDestroy(&m_pix);
}

PixImage& PixImage::operator=(PixImage&& other) noexcept {
    // Without this test a self-move would destroy the very Pix it is about to keep.
    if (this != &other) {
        if (m_pix)
            pixDestroy(&m_pix);
        m_pix = other.m_pix;
        other.m_pix = nullptr;
    }
    return *this;
}

PixImage PixImage::fromImage(const QImage& image, int dpi) {
    const bool gray = image.isGrayscale();
    const QImage src = image.convertToFormat(gray ? QImage::Format_Grayscale8 : QImage::Format_RGB32);
    Pix* pix = pixCreate(src.width(), src.height(), gray ? 8 : 32);
    if (!pix)
        throw PalimpError(palimp::kOutOfMemory,
                          QStringLiteral("no memory for a %1x%2 picture").arg(src.width()).arg(src.height()));
    pixSetResolution(pix, dpi, dpi);
    // Row length in 32-bit words; rows are padded to whole words, so it can't be worked out from
    // the width alone.
    const int wpl = pixGetWpl(pix);
    l_uint32* data = pixGetData(pix);
    for (int y = 0; y < src.height(); ++y) {
        l_uint32* line = data + qsizetype(y) * wpl;
        if (gray) {
            // Leptonica counts bytes from the most significant end of each word. On a
            // little-endian machine that differs from memory order, so the macro is needed where a
            // memcpy of the row would swap pixels.
            const uchar* in = src.constScanLine(y);
            for (int x = 0; x < src.width(); ++x)
                SET_DATA_BYTE(line, x, in[x]);
        } else {
            // QRgb is 0xAARRGGBB while leptonica wants red in the top byte: 0xFFFF8000 becomes
            // 0xFF8000FF, the last byte being a constant 0xff.
            const auto* in = reinterpret_cast<const QRgb*>(src.constScanLine(y));
            for (int x = 0; x < src.width(); ++x)
                line[x] = (l_uint32(qRed(in[x])) << 24) | (l_uint32(qGreen(in[x])) << 16) |
                          (l_uint32(qBlue(in[x])) << 8) | 0xff;
        }
    }
    return PixImage(pix);
}

QImage PixImage::toImage() const {
    if (!m_pix)
        return {};
    // Owns the temporary made below. The plain pointer pix may refer to it, so it has to live
    // until the copy is done.
    PixImage converted;
    Pix* pix = m_pix;
    const int depth = pixGetDepth(m_pix);
    if (depth != 8 && depth != 32) {
        converted = PixImage(pixConvertTo32(m_pix));
        pix = converted.get();
    } else if (depth == 8 && pixGetColormap(m_pix)) {
        // The bytes of a palette picture are indexes, not grey levels; copied as they are they
        // would give wrong shades.
        converted = PixImage(pixRemoveColormap(m_pix, REMOVE_CMAP_TO_FULL_COLOR));
        pix = converted.get();
    }
    if (!pix)
        return {};
    const int w = pixGetWidth(pix);
    const int h = pixGetHeight(pix);
    const bool gray = pixGetDepth(pix) == 8;
    QImage out(w, h, gray ? QImage::Format_Grayscale8 : QImage::Format_RGB32);
    const int wpl = pixGetWpl(pix);
    const l_uint32* data = pixGetData(pix);
    for (int y = 0; y < h; ++y) {
        const l_uint32* line = data + qsizetype(y) * wpl;
        if (gray) {
            uchar* o = out.scanLine(y);
            for (int x = 0; x < w; ++x)
                o[x] = uchar(GET_DATA_BYTE(line, x));
        } else {
            auto* o = reinterpret_cast<QRgb*>(out.scanLine(y));
            for (int x = 0; x < w; ++x)
                o[x] = qRgb(int(line[x] >> 24), int((line[x] >> 16) & 0xff), int((line[x] >> 8) & 0xff));
        }
    }
    return out;
}

} // namespace qlr
