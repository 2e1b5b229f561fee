#pragma once

#include "InwellTypes.h"

#include <QImage>
#include <QSize>
#include <QString>
#include <QStringList>

namespace qlr {

// What a picture file says about itself, without decoding its pixels where the format allows.
struct ImageFacts {
    FourCC type = kFileTypeUnknown;
    int32_t width = 0; // as shown: Exif orientations that turn the picture swap width and height
    int32_t height = 0;
    double xResolution = 72.0; // dots per inch; a file that states none (or 0) counts as 72
    double yResolution = 72.0;
    int depth = 0; // bits per pixel of the colour samples: 1, 8, 16, 24, 32, 48, 64
    int pageCount = 1;
};

// What to do with a picture whose data is damaged but partly readable (a truncated JPEG).
enum class DamagePolicy {
    Fail,    // report it as unreadable (1100)
    Recover, // keep what could be decoded and note a warning
};

// Reads one picture file: its facts, all of its pixels, or a scaled-down copy (JPEG through the
// decoder's DCT scaling). Results are the layer's codes: 0, -43 missing, 1100 unreadable (corrupt,
// truncated or a kind we do not read), -108 out of memory. Any thread; one object per thread.
class ImageFileReader {
public:
    explicit ImageFileReader(QString path, DamagePolicy policy = DamagePolicy::Fail);

    OSErr facts(ImageFacts* out);
    // The picture, turned as its Exif orientation says. A valid fit reduces the picture to fit in
    // that box (never enlarges); the decoder skips the detail it would throw away.
    OSErr read(QImage* out, const QSize& fit = QSize());
    // The Exif thumbnail of the file when it is at least as large as the box; null otherwise.
    QImage embeddedThumbnail(const QSize& atLeast);

    // Damage met with the Recover policy.
    QStringList warnings() const { return warnings_; }

    // The file's type by its content ('JPEG', 'TIFF', 'PNGf', 'PICT', 'PDF ', ...), 0 when unknown.
    static FourCC sniffType(const QString& path);

private:
    OSErr jpegFacts(ImageFacts* out);
    OSErr tiffFacts(ImageFacts* out);
    OSErr pictFacts(ImageFacts* out);
    OSErr otherFacts(ImageFacts* out);
    OSErr failedRead(const QSize& size) const;

    QString path_;
    DamagePolicy policy_;
    QStringList warnings_;
};

} // namespace qlr
