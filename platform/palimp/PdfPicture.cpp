#include "PdfPicture.h"

#include "JpegHeader.h"
#include "PalimpError.h"

#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QImageWriter>
#include <QPainter>

#include <algorithm>

namespace qlr {

namespace {

// PDF viewers refuse pages beyond 200 inches; larger pictures are shown at a finer resolution.
constexpr double kMaxPagePoints = 14400.0;

double sane(double dpi) {
    return dpi >= 1.0 && dpi <= 100000.0 ? dpi : PdfPicture::kDefaultDpi;
}

int turnFromOrientation(int orientation) {
    switch (orientation) {
    case 6:
        return 90;
    case 3:
        return 180;
    case 8:
        return 270;
    default:
        return 0;
    }
}

QByteArray encodeJpeg(const QImage& image, int quality) {
    QByteArray out;
    QBuffer buffer(&out);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "jpeg");
    writer.setQuality(quality);
    if (!writer.write(image))
        throw PalimpError(palimp::kIOError,
                          QStringLiteral("cannot encode JPEG: %1").arg(writer.errorString()));
    return out;
}

QImage flatten(const QImage& image) {
    if (!image.hasAlphaChannel())
        return image;
    QImage out(image.size(), QImage::Format_RGB888);
    out.setDotsPerMeterX(image.dotsPerMeterX());
    out.setDotsPerMeterY(image.dotsPerMeterY());
    out.fill(Qt::white);
    QPainter painter(&out);
    painter.drawImage(0, 0, image);
    return out;
}

} // namespace

PdfPicture PdfPicture::fromFile(const QString& path, bool recompress, bool lazy) {
    QFile file(path);
    if (!QFileInfo(path).isFile())
        throw PalimpError(palimp::kFileNotFound, QStringLiteral("no picture at %1").arg(path));
    if (!file.open(QIODevice::ReadOnly))
        throw PalimpError(palimp::kPermission, QStringLiteral("cannot read %1").arg(path));
    // The markers before a JPEG's frame header are usually well inside the first 256 KiB; the rest
    // of a lazily kept JPEG is copied from the file when the PDF is written.
    constexpr qint64 kHeaderProbe = 256 * 1024;
    const qint64 fileSize = file.size();
    lazy = lazy && !recompress;
    QByteArray bytes = file.read(lazy ? kHeaderProbe : fileSize);
    auto jpeg = JpegHeader::parse(bytes);
    if (bytes.size() < fileSize && (!jpeg || !jpeg->embeddable)) {
        bytes += file.readAll();
        jpeg = JpegHeader::parse(bytes);
    }
    lazy = lazy && bytes.size() < fileSize;
    file.close();

    if (jpeg) {
        const bool mirrored = jpeg->exifOrientation != 1 && turnFromOrientation(jpeg->exifOrientation) == 0;
        if (jpeg->embeddable && !mirrored) {
            PdfPicture pic;
            pic.m_encoding = Encoding::Jpeg;
            if (lazy) {
                pic.m_lazyPath = path;
                pic.m_lazySize = fileSize;
            } else {
                pic.m_data = bytes;
            }
            pic.m_width = jpeg->width;
            pic.m_height = jpeg->height;
            pic.m_components = jpeg->components;
            pic.m_invertedCmyk = jpeg->components == 4 && jpeg->adobe;
            pic.m_dpiX = sane(jpeg->dpiX);
            pic.m_dpiY = sane(jpeg->dpiX > 0 ? jpeg->dpiY : 0);
            pic.m_turn = turnFromOrientation(jpeg->exifOrientation);
            if (recompress && jpeg->components != 4) {
                QImage decoded = pic.image();
                QByteArray smaller = encodeJpeg(decoded, kHighCompressionQuality);
                if (smaller.size() < bytes.size())
                    pic.m_data = smaller;
                pic.m_image = decoded;
            }
            return pic;
        }
    }

    if (bytes.size() < fileSize) {
        QFile whole(path);
        if (!whole.open(QIODevice::ReadOnly))
            throw PalimpError(palimp::kPermission, QStringLiteral("cannot read %1").arg(path));
        bytes = whole.readAll();
    }
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    reader.setAutoTransform(true);
    const QImage image = reader.read();
    if (image.isNull())
        throw PalimpError(palimp::kBadFile,
                          QStringLiteral("cannot read picture %1: %2").arg(path, reader.errorString()));
    const double dpiX = image.dotsPerMeterX() > 0 ? image.dotsPerMeterX() * 0.0254 : 0;
    const double dpiY = image.dotsPerMeterY() > 0 ? image.dotsPerMeterY() * 0.0254 : dpiX;
    return fromImage(image, sane(dpiX), sane(dpiY), recompress, kHighCompressionQuality);
}

PdfPicture PdfPicture::fromImage(const QImage& source, double dpiX, double dpiY, bool dct, int quality) {
    if (source.isNull() || source.width() <= 0 || source.height() <= 0)
        throw PalimpError(palimp::kBadFile, QStringLiteral("empty picture"));
    PdfPicture pic;
    pic.m_dpiX = sane(dpiX);
    pic.m_dpiY = sane(dpiY);
    pic.m_width = source.width();
    pic.m_height = source.height();
    const QImage image = flatten(source);
    const bool mono = image.depth() == 1;
    const bool gray = mono || image.isGrayscale();

    if (dct && !mono) {
        const QImage samples =
            image.convertToFormat(gray ? QImage::Format_Grayscale8 : QImage::Format_RGB888);
        pic.m_encoding = Encoding::Jpeg;
        pic.m_components = gray ? 1 : 3;
        pic.m_data = encodeJpeg(samples, quality);
        pic.m_image = samples;
        return pic;
    }

    pic.m_encoding = Encoding::Raw;
    if (mono) {
        // One bit per pixel, 1 = white as DeviceGray reads it.
        const QImage g = image.convertToFormat(QImage::Format_Grayscale8);
        const int rowBytes = (g.width() + 7) / 8;
        pic.m_data = QByteArray(qsizetype(rowBytes) * g.height(), '\0');
        for (int y = 0; y < g.height(); ++y) {
            const uchar* in = g.constScanLine(y);
            auto* out = reinterpret_cast<uchar*>(pic.m_data.data()) + qsizetype(rowBytes) * y;
            for (int x = 0; x < g.width(); ++x)
                if (in[x] >= 128)
                    out[x >> 3] |= uchar(0x80 >> (x & 7));
        }
        pic.m_components = 1;
        pic.m_bits = 1;
        pic.m_image = g;
        return pic;
    }
    const QImage samples = image.convertToFormat(gray ? QImage::Format_Grayscale8 : QImage::Format_RGB888);
    pic.m_components = gray ? 1 : 3;
    const qsizetype rowBytes = qsizetype(samples.width()) * pic.m_components;
    pic.m_data.resize(rowBytes * samples.height());
    for (int y = 0; y < samples.height(); ++y)
        std::copy_n(samples.constScanLine(y), rowBytes, pic.m_data.data() + rowBytes * y);
    pic.m_image = samples;
    return pic;
}

double PdfPicture::pageWidth() const {
    const double w = m_width * 72.0 / m_dpiX;
    const double h = m_height * 72.0 / m_dpiY;
    return w * std::min(1.0, kMaxPagePoints / std::max(w, h));
}

double PdfPicture::pageHeight() const {
    const double w = m_width * 72.0 / m_dpiX;
    const double h = m_height * 72.0 / m_dpiY;
    return h * std::min(1.0, kMaxPagePoints / std::max(w, h));
}

QImage PdfPicture::decodeJpeg(const QSize& scaledTo) const {
    QByteArray bytes = m_data;
    if (!m_lazyPath.isEmpty()) {
        QFile file(m_lazyPath);
        if (!file.open(QIODevice::ReadOnly))
            throw PalimpError(palimp::kFileNotFound, QStringLiteral("cannot read %1").arg(m_lazyPath));
        bytes = file.readAll();
    }
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, "jpeg");
    reader.setAutoTransform(false);
    if (scaledTo.isValid())
        reader.setScaledSize(scaledTo);
    return reader.read();
}

QImage PdfPicture::thumbnail(int maxSide) const {
    const QSize size =
        QSize(m_width, m_height).scaled(maxSide, maxSide, Qt::KeepAspectRatio).expandedTo({1, 1});
    if (m_encoding == Encoding::Jpeg && m_image.isNull())
        return decodeJpeg(size).convertToFormat(QImage::Format_RGB888);
    return image()
        .scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
        .convertToFormat(QImage::Format_RGB888);
}

QImage PdfPicture::image() const {
    if (!m_image.isNull())
        return m_image;
    if (m_encoding == Encoding::Jpeg) {
        QImage decoded = decodeJpeg(QSize());
        if (decoded.isNull())
            throw PalimpError(palimp::kBadFile, QStringLiteral("cannot decode JPEG"));
        return decoded;
    }
    return {};
}

} // namespace qlr
