/*
 * Checks how the settings given to CBrisko are logged, and how they turn into sources, modes, page
 * sizes and limits. The first three tests drive a scanner object end to end: setter calls go into
 * the call log, and a scan then shows in the stored page which of them took effect. The rest call
 * helper functions and static estimates directly, mostly with tables of cases; the test for the
 * custom limits opens a scanner first. Lengths come in two units, millimetres in SetCustomRect and
 * tenths of a millimetre in ScanRect and the limits.
 */
#include "Brisko.h"
#include "DeviceSetup.h"
#include "PaperSizeTable.h"
#include "ScanRecorder.h"
#include "ScanSettings.h"

#include <gtest/gtest.h>

using qlr::test::readTiff;
using qlr::test::ScanRecorder;
using qlr::test::TestScanner;
namespace brisko = qlr::brisko;

namespace {

QStringList logOf(const CBrisko& b) {
    QStringList out;
    for (const brisko::Call& c : b.callLog())
        out << c.toString();
    return out;
}

// The settings push of the platen and feeder page for the feeder, sheet type 6 (colour, both sides),
// A4 with a custom rectangle of 210 × 297 mm on record, feeder direction 1, bind direction 0,
// automatic duplex off, 150 dpi, shadow removal available, no high-speed transfer.
void pushFeederSettings(CBrisko& b) {
    b.SetDriverName(Str255::fromQString("test:0"));
    b.SetScanType(1);
    b.SetManuscriptType(6);
    b.SetSize(9);
    // The rectangle starts out in tenths of a millimetre and is divided down to millimetres: 2100
    // / 10 = 210, which is the value the log shows.
    b.SetCustomRect(0 / 10.f, 0 / 10.f, 2100 / 10.f, 2970 / 10.f);
    b.SetDuplex(0);
    b.SetOrientation(3);
    b.SetRotateRearImage(0);
    b.SetResolution(150);
    b.SetMoire(0);
    b.SetOutline(1);
    b.SetPreview(0);
    b.SetADF_Rejection(-1);
    b.SetDocumentType(1);
    b.SetRemoveBackGround(0);
    b.SetCUBS(1);
    b.SetBrightness(0);
    b.SetThreshold(72);
    b.SetCalibration(0);
    b.SetAutoImageProcess(0);
}

} // namespace

TEST(BriskoSettings, TheLogKeepsThePagePushInOrderWithItsValues) {
    TestScanner t;
    // Whatever was logged before is dropped, as the log is compared from its first line to its
    // last.
    t.brisko.clearCallLog();
    pushFeederSettings(t.brisko);
    t.brisko.SetSavedFileInfo(Str255::fromQString("IMG"), t.folder());
    // Repeats a value already set. It must appear in the log a second time, since calls are
    // recorded even if they change nothing.
    t.brisko.SetAutoImageProcess(0);
    ASSERT_EQ(t.brisko.OpenScanner(false), 0);
    ScanRecorder rec;
    // Stopping at the first page keeps the feeder from delivering all ten, and puts CancelScan
    // between Scan and CloseScanner in the log.
    rec.onEvent = [&](const ScanRecorder::Event& e) {
        if (e.event == 3 && e.imageID == 0)
            t.brisko.CancelScan();
    };
    ASSERT_EQ(t.brisko.Scan(&ScanRecorder::callback, &rec), 0);
    QLR_WAIT_FOR_SCAN_END(rec);
    t.brisko.CloseScanner();
    // The log has its own way of writing arguments: false becomes 0, a missing rectangle none, and
    // the folder an absolute path. The callback and its data are left out of Scan.
    const QStringList expected{"SetDriverName(test:0)",
                               "SetScanType(1)",
                               "SetManuscriptType(6)",
                               "SetSize(9, none)",
                               "SetCustomRect(0, 0, 210, 297)",
                               "SetDuplex(0)",
                               "SetOrientation(3)",
                               "SetRotateRearImage(0)",
                               "SetResolution(150)",
                               "SetMoire(0)",
                               "SetOutline(1)",
                               "SetPreview(0)",
                               "SetADF_Rejection(-1)",
                               "SetDocumentType(1)",
                               "SetRemoveBackGround(0)",
                               "SetCUBS(1)",
                               "SetBrightness(0)",
                               "SetThreshold(72)",
                               "SetCalibration(0)",
                               "SetAutoImageProcess(0)",
                               "SetSavedFileInfo(IMG, " + QFileInfo(t.folder()).absoluteFilePath() + ")",
                               "SetAutoImageProcess(0)",
                               "OpenScanner(0)",
                               "Scan()",
                               "CancelScan()",
                               "CloseScanner()"};
    EXPECT_EQ(logOf(t.brisko), expected);
    // The push took effect: the A4 page, clipped to the device's 200 mm, 150 dpi, colour, turned
    // three quarters.
    const auto f = readTiff(rec.pagePaths().value(0));
    // Both A4 sides exceed 200 mm, so the page becomes a square of 200 / 25.4 × 150 = 1181 pixels,
    // which the turn leaves the same size.
    EXPECT_EQ(f.width, 1181);
    EXPECT_EQ(f.height, 1181);
    EXPECT_EQ(f.samples, 3);
}

TEST(BriskoSettings, TheEngineOrderForAnAutomaticScanReachesTheLog) {
    TestScanner t;
    t.brisko.clearCallLog();
    // Sheet type 8: scan type 3, no manuscript or auto mode, document type 0; then the settings.
    t.brisko.SetDriverName(Str255::fromQString("test:0"));
    t.brisko.SetSavedFileInfo(Str255::fromQString("IMG"), t.folder());
    ASSERT_EQ(t.brisko.OpenScanner(false), 0);
    t.brisko.SetScanType(3);
    t.brisko.SetDocumentType(0);
    t.brisko.SetSize(2);
    // An empty rectangle does not replace size code 2, as the page size at the end shows.
    t.brisko.SetCustomRect(0, 0, 0, 0);
    t.brisko.SetDuplex(1);
    t.brisko.SetOrientation(0);
    t.brisko.SetRotateRearImage(2);
    t.brisko.SetADF_Rejection(-1);
    t.brisko.SetResolution(300);
    t.brisko.SetMoire(0);
    t.brisko.SetOutline(0);
    t.brisko.SetPreview(0);
    t.brisko.SetPullPush(2);
    t.brisko.SetColorMode(0);
    t.brisko.SetBrightness(0);
    t.brisko.SetThreshold(72);
    t.brisko.SetCUBS(0);
    t.brisko.SetRemoveBackGround(0);
    t.brisko.SetAutoImageProcess(1);
    t.brisko.SetDeviceMode(1);
    const QStringList expected{"SetDriverName(test:0)",
                               "SetSavedFileInfo(IMG, " + QFileInfo(t.folder()).absoluteFilePath() + ")",
                               "OpenScanner(0)",
                               "SetScanType(3)",
                               "SetDocumentType(0)",
                               "SetSize(2, none)",
                               "SetCustomRect(0, 0, 0, 0)",
                               "SetDuplex(1)",
                               "SetOrientation(0)",
                               "SetRotateRearImage(2)",
                               "SetADF_Rejection(-1)",
                               "SetResolution(300)",
                               "SetMoire(0)",
                               "SetOutline(0)",
                               "SetPreview(0)",
                               "SetPullPush(2)",
                               "SetColorMode(0)",
                               "SetBrightness(0)",
                               "SetThreshold(72)",
                               "SetCUBS(0)",
                               "SetRemoveBackGround(0)",
                               "SetAutoImageProcess(1)",
                               "SetDeviceMode(1)"};
    EXPECT_EQ(logOf(t.brisko), expected);
    EXPECT_EQ(t.brisko.getDeviceMode(), 1);
    // An automatic scan uses the feeder of a device that has one: L-size grey pages at 300 dpi.
    t.brisko.SetResolution(50);
    ScanRecorder rec;
    ASSERT_EQ(t.brisko.Scan(&ScanRecorder::callback, &rec), 0);
    QLR_WAIT_FOR_SCAN_END(rec);
    EXPECT_EQ(rec.pagePaths().size(), 10);
    const auto f = readTiff(rec.pagePaths().value(0));
    // 89 mm at 50 dpi is 175.2 pixels, and 127 mm is 250.
    EXPECT_EQ(f.width, 175);
    EXPECT_EQ(f.height, 250);
    EXPECT_EQ(f.samples, 1);
    EXPECT_EQ(t.brisko.GetSourceType(0), 1);
    t.brisko.CloseScanner();
}

TEST(BriskoSettings, SetSizeWithARectangleInTenthsOfAMillimetre) {
    TestScanner t;
    ASSERT_EQ(t.brisko.OpenScanner(false), 0);
    // The third value is the bottom and the fourth the right edge, so height comes before width,
    // unlike in SetCustomRect. At 100 dpi 500 tenths give 196.9 pixels, cut to 196, and 300 give
    // 118.
    const brisko::ScanRect rect{0, 0, 300, 500}; // 50 mm wide, 30 mm high
    t.brisko.SetSize(24, &rect);
    t.brisko.SetResolution(100);
    ScanRecorder rec;
    ASSERT_EQ(t.brisko.Scan(&ScanRecorder::callback, &rec), 0);
    QLR_WAIT_FOR_SCAN_END(rec);
    const auto f = readTiff(rec.pagePaths().value(0));
    EXPECT_EQ(f.width, 196);
    EXPECT_EQ(f.height, 118);
    // This log was not cleared, so just the SetSize line is picked out. It shows the rectangle in
    // the tenths passed in.
    EXPECT_EQ(logOf(t.brisko).filter("SetSize"), QStringList{"SetSize(24, 0 0 300 500)"});
    t.brisko.CloseScanner();
}

TEST(BriskoSettings, SourcesAndModesAreChosenByName) {
    struct SourceCase {
        QStringList sources;
        int scanType;
        bool duplex;
        QString chosen;
    };
    const QStringList test{"Flatbed", "Automatic Document Feeder"};
    const QStringList office{"Flatbed", "ADF Front", "ADF Duplex"};
    const QStringList film{"Normal", "Transparency Adapter"};
    // Scan type 0 takes the flat source, 1 the feeder, 2 the film source, and 3 the feeder if
    // there is one, else the flat source. For types 1 and 2 a missing source gives an empty string
    // and no substitute. Duplex prefers a source named for it, here ADF Duplex, and falls back to
    // the plain feeder if there is none.
    const SourceCase cases[] = {
        {test, 0, false, "Flatbed"},
        {test, 1, false, "Automatic Document Feeder"},
        {test, 1, true, "Automatic Document Feeder"},
        {test, 2, false, ""},
        {test, 3, false, "Automatic Document Feeder"},
        {office, 1, true, "ADF Duplex"},
        {office, 1, false, "ADF Front"},
        {film, 2, false, "Transparency Adapter"},
        {film, 0, false, "Normal"},
        {film, 1, false, ""},
        {film, 3, false, "Normal"},
    };
    for (const SourceCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.sources.join('|').toStdString() << " type " << c.scanType);
        EXPECT_EQ(brisko::chooseSource(c.sources, c.scanType, c.duplex), c.chosen);
    }
    // A feeder may be chosen for a duplex request and still not count as a duplex source.
    EXPECT_TRUE(brisko::isDuplexSource("ADF Duplex"));
    EXPECT_FALSE(brisko::isDuplexSource("Automatic Document Feeder"));
    struct ModeCase {
        QStringList modes;
        brisko::ColourKind colour;
        QString chosen;
    };
    // Black and white takes Lineart if offered and Gray otherwise; the colour mode is also found
    // under the longer name 24bit Color.
    const ModeCase modes[] = {
        {{"Gray", "Color"}, brisko::ColourKind::Colour, "Color"},
        {{"Gray", "Color"}, brisko::ColourKind::Grey, "Gray"},
        {{"Gray", "Color"}, brisko::ColourKind::BlackAndWhite, "Gray"},
        {{"Lineart", "Gray", "Color"}, brisko::ColourKind::BlackAndWhite, "Lineart"},
        {{"Binary", "Gray", "24bit Color"}, brisko::ColourKind::Colour, "24bit Color"},
    };
    for (const ModeCase& c : modes) {
        SCOPED_TRACE(c.chosen.toStdString());
        EXPECT_EQ(brisko::chooseMode(c.modes, c.colour), c.chosen);
    }
}

TEST(BriskoSettings, BackSidesTurnOnlyWhenTheDeviceScansBothSides) {
    brisko::ScanSettings s;
    s.orientation = 3;
    s.rotateRearImage = 2;
    s.duplex = 1;
    // Page 0 is a front and page 1 a back. The rear turn is added only if duplex is set and the
    // second argument is true, and the sum wraps at four: 3 + 2 = 5 gives 1.
    EXPECT_EQ(s.turnsForPage(0, true), 3);
    EXPECT_EQ(s.turnsForPage(1, true), 1); // 3 + 2 quarter turns
    EXPECT_EQ(s.turnsForPage(1, false), 3);
    s.duplex = 0;
    EXPECT_EQ(s.turnsForPage(1, true), 3);
}

TEST(BriskoSettings, PaperSizes) {
    using brisko::PaperSizeTable;
    EXPECT_EQ(PaperSizeTable::sizeMM(9), QSizeF(210, 297));
    EXPECT_EQ(PaperSizeTable::sizeMM(13), QSizeF(215.9, 279.4));
    EXPECT_TRUE(PaperSizeTable::isWholeArea(0));
    EXPECT_TRUE(PaperSizeTable::isWholeArea(1));
    EXPECT_FALSE(PaperSizeTable::isKnown(17));
    // The long sides the size rules of the application count with.
    const std::pair<int, double> longSides[] = {{9, 11.65}, {10, 8.26}, {12, 10.12}, {13, 11.0}, {16, 14.0}};
    for (auto [code, inches] : longSides) {
        SCOPED_TRACE(code);
        // The listed inches are not exact, hence the tolerance: for code 9, 297 / 25.4 = 11.69
        // against 11.65, which is 0.04 apart.
        EXPECT_NEAR(PaperSizeTable::sizeMM(code)->height() / 25.4, inches, 0.05);
    }
}

TEST(BriskoSettings, ImageFileSizeEstimates) {
    struct Case {
        int sheetType, sizeCode, dpi;
        brisko::ScanRect rect;
        int colour;
        int16_t result;
        float bytes;
    };
    // The size is width × height × samples with fractions of a pixel dropped: A4 at 300 dpi is
    // 2480 × 3507. A 1-bit row packs eight pixels in a byte, so 2480 / 8 = 310 bytes. The custom
    // rectangle of 254 by 508 tenths gives 100 rows of 200 pixels. An empty custom rectangle, an
    // unknown size code and 0 dpi are answered with -50.
    const Case cases[] = {
        {0, 9, 300, {}, 1, 0, 2480.f * 3507 * 3}, // A4 colour
        {2, 9, 300, {}, -1, 0, 2480.f * 3507},    // black-and-white document sheet: grey
        {0, 9, 300, {}, 2, 0, 310.f * 3507},      // A4 black and white
        {0, 24, 100, {0, 0, 254, 508}, 1, 0, 200.f * 100 * 3},
        {0, 24, 100, {0, 0, 0, 0}, 1, -50, 0},
        {0, 17, 300, {}, 1, -50, 0},
        {0, 9, 0, {}, 1, -50, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << "size " << c.sizeCode << " dpi " << c.dpi << " colour " << c.colour);
        float bytes = 0;
        EXPECT_EQ(CBrisko::GetScanImageFileSize(c.sheetType, c.sizeCode, c.dpi, c.rect, &bytes, c.colour),
                  c.result);
        if (c.result == 0) {
            EXPECT_FLOAT_EQ(bytes, c.bytes);
        }
    }
    EXPECT_EQ(CBrisko::GetScanImageFileSize(0, 9, 300, {}, nullptr, 1), -50);
}

TEST(BriskoSettings, CustomLimitsComeFromTheDevice) {
    TestScanner t;
    ASSERT_EQ(t.brisko.OpenScanner(false), 0);
    for (int scanType : {0, 1, 3}) {
        SCOPED_TRACE(scanType);
        float minW = 0, minH = 0, maxW = 0, maxH = 0;
        // A static call, made while t holds the device open. The limits are in tenths of a
        // millimetre: 2000 is the 200 mm that also clips A4 pages.
        ASSERT_EQ(CBrisko::GetCustomMaxMinimum(scanType, &minW, &minH, &maxW, &maxH), 0);
        EXPECT_FLOAT_EQ(maxW, 2000);
        EXPECT_FLOAT_EQ(maxH, 2000);
        EXPECT_GT(minW, 0);
        EXPECT_LE(minW, maxW);
    }
    float v = 0;
    // Scan type 4 is refused with -50, and so is a single null pointer among valid ones.
    EXPECT_EQ(CBrisko::GetCustomMaxMinimum(4, &v, &v, &v, &v), -50);
    EXPECT_EQ(CBrisko::GetCustomMaxMinimum(0, nullptr, &v, &v, &v), -50);
    t.brisko.CloseScanner();
}
