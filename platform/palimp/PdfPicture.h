#pragma once

#include <QByteArray>
#include <QImage>
#include <QString>

namespace qlr {

// A picture ready to become a PDF image: either JPEG bytes kept exactly as they are (a DCT stream),
// or raw samples the writer compresses with Flate.
class PdfPicture {
public:
    enum class Encoding { Jpeg, Raw };

    // Reads a picture file. JPEGs pass through untouched unless recompress is set (high compression),
    // then they are re-encoded only when that makes them smaller. With lazy, a JPEG passed through
    // is only looked at now and read again when the PDF is written (the file must stay until then).
    // Throws PalimpError.
    static PdfPicture fromFile(const QString& path, bool recompress, bool lazy = false);
    // A decoded picture; dct chooses a JPEG stream at the quality instead of lossless samples.
    static PdfPicture fromImage(const QImage& image, double dpiX, double dpiY, bool dct, int quality);

    Encoding encoding() const { return m_encoding; }
    const QByteArray& data() const { return m_data; }
    // Set when the JPEG bytes stay in the file until written.
    const QString& lazyPath() const { return m_lazyPath; }
    qint64 lazySize() const { return m_lazySize; }
    int width() const { return m_width; }
    int height() const { return m_height; }
    int components() const { return m_components; }
    int bitsPerComponent() const { return m_bits; }
    bool invertedCmyk() const { return m_invertedCmyk; }
    double dpiX() const { return m_dpiX; }
    double dpiY() const { return m_dpiY; }
    // Clockwise quarter turn (0, 90, 180, 270) the file asks for when shown (its Exif orientation).
    int turn() const { return m_turn; }

    // Page size in points from the pixel size and resolution.
    double pageWidth() const;
    double pageHeight() const;

    // The pixels, for recognition and correction.
    QImage image() const;
    // The pixels reduced to fit maxSide (JPEGs decoded at a reduced scale), as RGB888.
    QImage thumbnail(int maxSide) const;

    static constexpr int kHighCompressionQuality = 50;
    static constexpr double kDefaultDpi = 72.0;

private:
    // The stored JPEG decoded as it is (its own turn is kept apart), scaled when a size is given;
    // null when it cannot be decoded.
    QImage decodeJpeg(const QSize& scaledTo) const;

    Encoding m_encoding = Encoding::Raw;
    QByteArray m_data;
    QString m_lazyPath;
    qint64 m_lazySize = 0;
    int m_width = 0;
    int m_height = 0;
    int m_components = 3;
    int m_bits = 8;
    bool m_invertedCmyk = false;
    double m_dpiX = kDefaultDpi;
    double m_dpiY = kDefaultDpi;
    int m_turn = 0;
    QImage m_image;
};

} // namespace qlr
