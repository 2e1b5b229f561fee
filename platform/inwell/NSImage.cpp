/*
 * Answers questions about picture files and turns pictures already in memory. Size, resolution and
 * pixels come from ImageFileReader, and the date comes from Exiv2. Failures are reported by value,
 * as an empty size, a null image or an invalid date, with no error code passed on. No state of its
 * own is kept between calls.
 */
#include "NSImage.h"

#include "ImageFileReader.h"
#include "MFPEXIFManager.h"

#include <QFile>
#include <QPainter>
#include <QTransform>

#include <exiv2/exiv2.hpp>

#include <cmath>
#include <exception>

QSizeF NSImage::pixelSize(const QString& path) {
    return pixelSize(path, nullptr);
}

QSizeF NSImage::pixelSize(const QString& path, QPointF* resolution) {
    qlr::ImageFacts facts;
    const OSErr err = qlr::ImageFileReader(path).facts(&facts);
    // The resolution is written on failure too, as 72 by 72, so the caller's variable is never
    // left unset.
    if (resolution)
        *resolution = err == qlr::kNoErr ? QPointF(facts.xResolution, facts.yResolution) : QPointF(72, 72);
    if (err != qlr::kNoErr)
        return {};
    return QSizeF(facts.width, facts.height);
}

QImage NSImage::imageAtPath(const QString& path, float limitSize, QSizeF* pixelSize, bool) {
    qlr::ImageFileReader reader(path);
    qlr::ImageFacts facts;
    if (pixelSize)
        *pixelSize = QSizeF();
    // The facts are read before the pixels so that pixelSize gets the unreduced size. If only the
    // decoding fails, the image is null but pixelSize stays filled in.
    if (reader.facts(&facts) != qlr::kNoErr)
        return {};
    if (pixelSize)
        *pixelSize = QSizeF(facts.width, facts.height);
    // A limit below 1 becomes side 0, which asks for the whole picture.
    const int side = limitSize > 0 ? int(limitSize) : 0;
    QImage image;
    if (reader.read(&image, side > 0 ? QSize(side, side) : QSize()) != qlr::kNoErr)
        return {};
    return image;
}

QImage NSImage::rotateImage(const QImage& image, float angle) {
    if (image.isNull())
        return {};
    // The double fmod brings any finite angle into 0 up to 360: -90 stays -90, becomes 270 after
    // the addition and remains 270.
    const double normalized = std::fmod(std::fmod(double(angle), 360.0) + 360.0, 360.0);
    if (normalized == 0.0)
        return image.copy();
    // QTransform turns clockwise for positive angles on screen (y points down).
    const QTransform turn = QTransform().rotate(-normalized);
    if (std::fmod(normalized, 90.0) == 0.0)
        return image.transformed(turn);
    // The canvas is the box around the turned picture, rounded outwards: 100 by 50 turned by 45
    // degrees needs about 106.07 each way and gets 107 by 107.
    const QRect bounds = turn.mapRect(QRectF(image.rect())).toAlignedRect();
    QImage out(bounds.size(), image.hasAlphaChannel() ? QImage::Format_ARGB32 : QImage::Format_RGB32);
    if (out.isNull())
        return {};
    out.fill(Qt::white);
    out.setDotsPerMeterX(image.dotsPerMeterX());
    out.setDotsPerMeterY(image.dotsPerMeterY());
    QPainter painter(&out);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.translate(out.width() / 2.0, out.height() / 2.0);
    // Combining with true puts the turn before the translation already set. The picture, drawn
    // centred on the origin, is turned about its own centre and then moved to the middle of the
    // canvas.
    painter.setTransform(turn, true);
    painter.drawImage(QPointF(-image.width() / 2.0, -image.height() / 2.0), image);
    painter.end();
    return out;
}

QDateTime NSImage::dateInExif(const QString& path) {
    try {
        MFPEXIFManager::prepareLibrary();
        auto image = Exiv2::ImageFactory::open(QFile::encodeName(path).toStdString());
        if (image.get() == nullptr)
            return {};
        image->readMetadata();
        const Exiv2::ExifData& ed = image->exifData();
        // The keys are tried in order of preference, and a value that does not parse as a date,
        // such as one of all zeros, passes on to the next key.
        for (const char* key :
             {"Exif.Photo.DateTimeOriginal", "Exif.Photo.DateTimeDigitized", "Exif.Image.DateTime"}) {
            const auto it = ed.findKey(Exiv2::ExifKey(key));
            if (it == ed.end())
                continue;
            const QDateTime date = QDateTime::fromString(QString::fromStdString(it->toString()).trimmed(),
                                                         QStringLiteral("yyyy:MM:dd HH:mm:ss"));
            if (date.isValid())
                return date;
        }
    } catch (const std::exception&) {
        // Damaged metadata: Exiv2's own errors, and the overflow and allocation errors it lets through.
    }
    return {};
}
