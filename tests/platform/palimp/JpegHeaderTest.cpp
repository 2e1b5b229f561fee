/*
 * Builds JPEG files marker by marker and checks what qlr::JpegHeader reads from them: size,
 * resolution, orientation, and whether the file is usable and whole. The small helpers each return
 * one piece of bytes, and the tests join them behind soi() in file order. The last two tests go
 * further and save JPEGs as PDF through FoliumUtility, expecting the original bytes inside the
 * document.
 */
#include "JpegHeader.h"
#include "FoliumUtility.h"
#include "PalimpFixtures.h"
#include "TestSupport.h"

#include <QBuffer>
#include <QImageWriter>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace qlr::test;

namespace {

// The length field counts its own two bytes and the body but not the marker: the 14-byte body from
// jfif() gives 16, written high byte first as 00 10. A body may therefore have at most 65533
// bytes.
QByteArray segment(uint8_t marker, const QByteArray& body) {
    QByteArray s;
    s.append(char(0xFF)).append(char(marker));
    const int len = int(body.size()) + 2;
    s.append(char(len >> 8)).append(char(len & 0xff));
    return s + body;
}

QByteArray be16(int v) {
    return QByteArray(1, char(v >> 8)) + QByteArray(1, char(v & 0xff));
}
QByteArray be32(uint32_t v) {
    return be16(int(v >> 16)) + be16(int(v & 0xffff));
}
QByteArray le16(int v) {
    return QByteArray(1, char(v & 0xff)) + QByteArray(1, char(v >> 8));
}
QByteArray le32(uint32_t v) {
    return le16(int(v & 0xffff)) + le16(int(v >> 16));
}

// An Exif block with orientation, resolution unit (inch) and X/Y resolution.
QByteArray exif(bool little, int orientation, uint32_t res) {
    auto u16 = [&](int v) { return little ? le16(v) : be16(v); };
    auto u32 = [&](uint32_t v) { return little ? le32(v) : be32(v); };
    QByteArray t = little ? QByteArray("II") : QByteArray("MM");
    t += u16(42) + u32(8);
    // Offsets count from the byte-order mark, not from "Exif". The header takes 8 bytes, the entry
    // count 2, four entries 48 and the closing link 4, so the X resolution starts at 62 and the Y
    // resolution at 70.
    const uint32_t rationals = 8 + 2 + 4 * 12 + 4;
    t += u16(4);
    // Entries are in ascending tag order, as TIFF requires. A 16-bit value fills the first half of
    // its four-byte field in either byte order, so the zero padding follows it.
    t += u16(0x0112) + u16(3) + u32(1) + u16(orientation) + u16(0);
    t += u16(0x011A) + u16(5) + u32(1) + u32(rationals);
    t += u16(0x011B) + u16(5) + u32(1) + u32(rationals + 8);
    t += u16(0x0128) + u16(3) + u32(1) + u16(2) + u16(0);
    t += u32(0);
    t += u32(res) + u32(1) + u32(res) + u32(1);
    return QByteArray("Exif\0\0", 6) + t;
}

// The body stores height before width, the reverse of the parameter order. Each component adds
// three bytes: its number, 1 by 1 sampling and quantisation table 0.
QByteArray frame(uint8_t sof, int precision, int w, int h, int comps) {
    QByteArray body;
    body.append(char(precision)).append(be16(h)).append(be16(w)).append(char(comps));
    for (int i = 0; i < comps; ++i)
        body.append(char(i + 1)).append(char(0x11)).append(char(0));
    return segment(sof, body);
}

QByteArray soi() {
    return QByteArray("\xFF\xD8", 2);
}

// Units 1 means dots per inch, 2 dots per centimetre, and 0 only an aspect ratio. The two closing
// zeros declare an empty thumbnail.
QByteArray jfif(int units, int x, int y) {
    return segment(0xE0, QByteArray("JFIF\0", 5) + QByteArray("\x01\x02", 2) + QByteArray(1, char(units)) +
                             be16(x) + be16(y) + QByteArray(2, '\0'));
}

TEST(JpegHeaderTest, ReadsSizeResolutionAndOrientationFromMarkers) {
    struct Case {
        const char* name;
        QByteArray bytes;
        int w, h, comps;
        bool embeddable;
        double dpiX, dpiY;
        int orientation;
        bool adobe;
    };
    // 118 dots per centimetre become 118 * 2.54 = 299.72 dpi, and a mere aspect ratio leaves the
    // resolution at 0. Without Exif the orientation is 1. Where both blocks are present, JFIF
    // supplies the resolution while the orientation still comes from Exif. The 12-bit, lossless
    // and arithmetic frames are parsed but not embeddable.
    const Case cases[] = {
        {"JFIF dpi", soi() + jfif(1, 300, 150) + frame(0xC0, 8, 640, 480, 3), 640, 480, 3, true, 300, 150, 1,
         false},
        {"JFIF dots per cm", soi() + jfif(2, 118, 118) + frame(0xC0, 8, 10, 20, 1), 10, 20, 1, true, 299.72,
         299.72, 1, false},
        {"JFIF aspect only", soi() + jfif(0, 1, 1) + frame(0xC2, 8, 5, 5, 3), 5, 5, 3, true, 0, 0, 1, false},
        {"Exif big-endian", soi() + segment(0xE1, exif(false, 6, 240)) + frame(0xC0, 8, 30, 40, 3), 30, 40, 3,
         true, 240, 240, 6, false},
        {"Exif little-endian", soi() + segment(0xE1, exif(true, 8, 96)) + frame(0xC1, 8, 30, 40, 3), 30, 40,
         3, true, 96, 96, 8, false},
        {"JFIF wins over Exif",
         soi() + jfif(1, 200, 200) + segment(0xE1, exif(true, 3, 96)) + frame(0xC0, 8, 1, 1, 3), 1, 1, 3,
         true, 200, 200, 3, false},
        {"Adobe CMYK",
         soi() + segment(0xEE, QByteArray("Adobe\0\x64\0\0\0\0\x02", 12)) + frame(0xC0, 8, 8, 8, 4), 8, 8, 4,
         true, 0, 0, 1, true},
        {"12-bit", soi() + frame(0xC1, 12, 8, 8, 1), 8, 8, 1, false, 0, 0, 1, false},
        {"lossless", soi() + frame(0xC3, 8, 8, 8, 3), 8, 8, 3, false, 0, 0, 1, false},
        {"arithmetic", soi() + frame(0xC9, 8, 8, 8, 3), 8, 8, 3, false, 0, 0, 1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto h = qlr::JpegHeader::parse(c.bytes + QByteArray("\xFF\xDA", 2));
        ASSERT_TRUE(h.has_value());
        EXPECT_EQ(h->width, c.w);
        EXPECT_EQ(h->height, c.h);
        EXPECT_EQ(h->components, c.comps);
        EXPECT_EQ(h->embeddable, c.embeddable);
        EXPECT_NEAR(h->dpiX, c.dpiX, 0.01);
        EXPECT_NEAR(h->dpiY, c.dpiY, 0.01);
        EXPECT_EQ(h->exifOrientation, c.orientation);
        EXPECT_EQ(h->adobe, c.adobe);
    }
}

TEST(JpegHeaderTest, RefusesWhatIsNotAJpeg) {
    const QByteArray cases[] = {
        QByteArray(),
        QByteArray("GIF89a"),
        soi(),
        soi() + QByteArray("\xFF\xE0\x00\x40JFIF", 10),               // segment runs past the end
        soi() + QByteArray("\x12\x34\x56\x78", 4),                    // junk where a marker belongs
        soi() + jfif(1, 72, 72) + QByteArray("\xFF\xD9", 2),          // no frame
        soi() + frame(0xC0, 8, 0, 10, 3) + QByteArray("\xFF\xDA", 2), // zero width
    };
    for (const QByteArray& bytes : cases) {
        SCOPED_TRACE(bytes.toHex().toStdString());
        EXPECT_FALSE(qlr::JpegHeader::parse(bytes).has_value());
    }
}

TEST(JpegHeaderTest, ScanAndEndMarkersTellWholeFromTruncatedFiles) {
    const QByteArray app1 = segment(0xE1, exif(false, 1, 72));
    const QByteArray head = soi() + app1 + frame(0xC0, 8, 16, 8, 3);
    // FF 00 within image data is an escaped data byte, not a marker, so the reader must pass over
    // it while looking for the end marker.
    const QByteArray scan = segment(0xDA, QByteArray("\x03\x01\x00\x02\x11\x03\x11\x00\x3F\x00", 10)) +
                            QByteArray("\x12\xFF\x00\x34", 4);
    struct Case {
        const char* name;
        QByteArray bytes;
        bool valid, complete;
    };
    // The frame is found in all four cases. A file is valid once a scan follows, and complete if
    // an end marker comes after that scan.
    const Case cases[] = {
        {"whole", head + scan + QByteArray("\xFF\xD9", 2), true, true},
        {"cut in the image data", head + scan, true, false},
        {"cut before the scan", head, false, false},
        {"end marker before the scan", head + QByteArray("\xFF\xD9", 2), false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto h =
            qlr::JpegHeader::read(reinterpret_cast<const uchar*>(c.bytes.constData()), c.bytes.size());
        EXPECT_TRUE(h.frame);
        EXPECT_EQ(h.valid, c.valid);
        EXPECT_EQ(h.complete, c.complete);
        EXPECT_EQ(h.app1Offset, 2);
        // The length includes the marker and length field: 4 + 84 bytes of Exif body = 88.
        EXPECT_EQ(h.app1Length, app1.size());
    }
}

TEST(JpegHeaderTest, ExifTurnOfAPassedThroughJpegBecomesTheRotateEntry) {
    QTemporaryDir dir;
    const QByteArray plain = jpegBytes(60, 40, 72, Qt::yellow);
    // The Exif block goes right after the start marker; the rest of the file is Qt's.
    const QByteArray turned = plain.left(2) + segment(0xE1, exif(false, 6, 72)) + plain.mid(2);
    writeFile(dir.filePath("t.jpg"), turned);
    ASSERT_EQ(FoliumUtility::SavePDF(dir.filePath("t.pdf"),
                                     QVariantList{QVariantMap{{"path", dir.filePath("t.jpg")}, {"page", -1}}},
                                     0, 0, false, 0),
              0);
    EXPECT_EQ(rotateOf(dir.filePath("t.pdf"), 0), 90);
    // The embedded stream equals the file byte for byte, Exif included, so the turn is expressed
    // by the page's rotate entry alone.
    EXPECT_EQ(imageStreamOf(dir.filePath("t.pdf"), 0), turned);
    const QImage page = FoliumUtility::loadImage(dir.filePath("t.pdf"), 1, true);
    // The 60 by 40 picture, shown with a quarter turn, must come out taller than wide.
    EXPECT_LT(page.width(), page.height());
}

TEST(JpegHeaderTest, LargeMarkersBeforeTheFrameStillPassThrough) {
    QTemporaryDir dir;
    const QByteArray plain = jpegBytes(64, 48, 150, Qt::cyan);
    // Six 60 KB application segments push the frame header past the first 256 KB of the file.
    QByteArray padded = plain.left(2);
    // One segment cannot exceed 64 KB, so several are needed: 6 * 60004 = 360024 bytes, beyond
    // 262144.
    for (int i = 0; i < 6; ++i)
        padded += segment(0xE2, QByteArray(60000, char('a' + i)));
    padded += plain.mid(2);
    writeFile(dir.filePath("big.jpg"), padded);
    ASSERT_EQ(FoliumUtility::SavePDF(
                  dir.filePath("big.pdf"),
                  QVariantList{QVariantMap{{"path", dir.filePath("big.jpg")}, {"page", -1}}}, 0, 0, false, 0),
              0);
    EXPECT_EQ(imageStreamOf(dir.filePath("big.pdf"), 0), padded);
    // The page width follows from the JPEG's own resolution: 64 pixels at 150 dpi are 30.72
    // points.
    EXPECT_NEAR(mediaSizeOf(dir.filePath("big.pdf"), 0).width(), 64 * 72 / 150.0, 0.01);
}

} // namespace
