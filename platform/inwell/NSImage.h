#pragma once

#include <QDateTime>
#include <QImage>
#include <QPointF>
#include <QSizeF>
#include <QString>

// Operations on pictures that the application's image class gains from the file-import library.
// Any thread.
class NSImage {
public:
    // Pixel width and height of the picture file (as shown); an empty size when it cannot be read.
    static QSizeF pixelSize(const QString& path);
    // The same, with the resolution in dots per inch (x, y); 72 when the file states none.
    static QSizeF pixelSize(const QString& path, QPointF* resolution);
    // The picture reduced so that its longer side is at most limitSize (-1: whole); pixelSize
    // receives the file's own size. The result is a value; the deferred-release flag is kept for the
    // callers and changes nothing.
    static QImage imageAtPath(const QString& path, float limitSize, QSizeF* pixelSize,
                              bool autorelease = false);
    // A copy turned by angle degrees, counter-clockwise for positive angles (-90 is a turn to the
    // right). Right angles turn exactly; other angles grow the canvas and fill it white.
    static QImage rotateImage(const QImage& image, float angle);
    // The date the picture was taken (Exif DateTimeOriginal, else DateTimeDigitized or DateTime);
    // invalid when the file has none.
    static QDateTime dateInExif(const QString& path);
};
