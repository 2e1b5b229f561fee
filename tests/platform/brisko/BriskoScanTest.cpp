/*
 * Runs whole scans through CBrisko, mostly on SANE's test device, and checks the files, events and
 * result codes that come out. A typical test opens the scanner, applies settings, starts Scan with
 * a ScanRecorder as callback and waits for the end before it reads the pages. In the recorded
 * events 3 reports a stored page, 4 a finished run and 5 a cancelled one. The callback runs on
 * another thread than the test, so tests that act in mid-run use promises to meet it at a chosen
 * page. A run stopped by closing the scanner sends no end event, and those tests wait in another
 * way.
 */
#include "Brisko.h"
#include "ScanRecorder.h"

#include <QAbstractItemModel>
#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QImageReader>
#include <QThread>
#include <QTimer>

#include "TestSupport.h"

#include <gtest/gtest.h>

#include <future>

using qlr::test::readTiff;
using qlr::test::ScanRecorder;
using qlr::test::TestScanner;
namespace brisko = qlr::brisko;

namespace {

// A small page keeps the runs short: 50 × 40 mm.
void smallArea(CBrisko& b) {
    // Size code 24 goes with a custom rectangle. Here the rectangle is in millimetres with the
    // width before the height: at 75 dpi it gives 50 / 25.4 × 75 = 147.6 and 118.1, stored as 147
    // × 118 pixels.
    b.SetSize(24);
    b.SetCustomRect(0, 0, 50, 40);
}

} // namespace

// The test device's feeder gives ten pages and then runs empty, which ends the run with 4 and not
// with an error.
TEST(BriskoScan, FeederRunStoresTenPagesThenFinishes) {
    TestScanner t;
    ASSERT_EQ(t.brisko.OpenScanner(false), 0);
    t.brisko.SetScanType(1);
    t.brisko.SetColorMode(1);
    t.brisko.SetResolution(150);
    smallArea(t.brisko);
    ScanRecorder rec;
    ASSERT_EQ(t.brisko.Scan(&ScanRecorder::callback, &rec), 0);
    QLR_WAIT_FOR_SCAN_END(rec);
    EXPECT_EQ(rec.eventCodes(), (std::vector<int>{3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 4}));
    const QStringList pages = rec.pagePaths();
    ASSERT_EQ(pages.size(), 10);
    for (int i = 0; i < pages.size(); ++i) {
        SCOPED_TRACE(pages[i].toStdString());
        // File numbers start at 1 and are padded to four digits, while image ids start at 0: page
        // 0 is IMG_0001.tif and page 9 is IMG_0010.tif.
        EXPECT_EQ(QFileInfo(pages[i]).fileName(),
                  QStringLiteral("IMG_%1.tif").arg(i + 1, 4, 10, QLatin1Char('0')));
        EXPECT_EQ(QFileInfo(pages[i]).absolutePath(), QFileInfo(t.folder()).absoluteFilePath());
        const auto f = readTiff(pages[i]);
        EXPECT_TRUE(f.ok);
        EXPECT_EQ(f.width, 295);
        EXPECT_EQ(f.height, 236);
        EXPECT_EQ(f.samples, 3);
        EXPECT_EQ(f.bits, 8);
        EXPECT_FLOAT_EQ(f.xResolution, 150);
        QLR_DOCUMENT_INFO info{};
        EXPECT_EQ(t.brisko.GetDocumentInfo(i, &info), 0);
        EXPECT_EQ(info.SourceType, 1);
    }
    // Image ids name the pages in the order they were stored.
    const auto events = rec.events();
    for (int i = 0; i < 10; ++i)
        EXPECT_EQ(events[i].imageID, i);
    EXPECT_EQ(qlr::test::filesIn(t.folder()).size(), 10); // no temporary files left
    EXPECT_EQ(t.brisko.getFeederLoadedResult(), 0);
    EXPECT_FALSE(t.brisko.IsScannerBusy());
    EXPECT_EQ(t.brisko.CloseScanner(), 0);
}

TEST(BriskoScan, PlatenScanStoresOnePage) {
    TestScanner t;
    ASSERT_EQ(t.brisko.OpenScanner(false), 0);
    t.brisko.SetScanType(0);
    t.brisko.SetColorMode(0);
    t.brisko.SetResolution(100);
    t.brisko.SetSize(5); // business card, 55 × 91 mm
    ScanRecorder rec;
    ASSERT_EQ(t.brisko.Scan(&ScanRecorder::callback, &rec), 0);
    QLR_WAIT_FOR_SCAN_END(rec);
    EXPECT_EQ(rec.eventCodes(), (std::vector<int>{3, 4}));
    const auto f = readTiff(rec.pagePaths().value(0));
    EXPECT_TRUE(f.ok);
    // 55 mm at 100 dpi is 216.5 pixels, stored as 216, so the fraction is cut off rather than
    // rounded; 91 mm gives 358.3.
    EXPECT_EQ(f.width, 216);
    EXPECT_EQ(f.height, 358);
    EXPECT_EQ(t.brisko.GetLightPath(), 0);
    EXPECT_EQ(t.brisko.GetSourceType(), 0);
    t.brisko.CloseScanner();
}

TEST(BriskoScan, PagesReadBackWithTheirColourAndDepth) {
    struct Case {
        const char* name;
        std::function<void(CBrisko&)> colour;
        int samples, bits;
    };
    // Colour mode and document sheet both decide the colour, and the later call wins. The
    // black-and-white sheet alone still gives 8-bit grey; the 1-bit page comes from colour mode 2.
    const Case cases[] = {
        {"colour mode 1", [](CBrisko& b) { b.SetColorMode(1); }, 3, 8},
        {"colour mode 0 is grey", [](CBrisko& b) { b.SetColorMode(0); }, 1, 8},
        {"colour mode 2 is black and white", [](CBrisko& b) { b.SetColorMode(2); }, 1, 1},
        {"colour document sheet", [](CBrisko& b) { b.SetManuscriptType(0); }, 3, 8},
        {"black-and-white document sheet", [](CBrisko& b) { b.SetManuscriptType(2); }, 1, 8},
        {"colour mode after the sheet wins",
         [](CBrisko& b) {
             b.SetManuscriptType(2);
             b.SetColorMode(1);
         },
         3, 8},
        {"sheet after the colour mode wins",
         [](CBrisko& b) {
             b.SetColorMode(1);
             b.SetManuscriptType(5);
         },
         1, 8},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TestScanner t;
        ASSERT_EQ(t.brisko.OpenScanner(false), 0);
        t.brisko.SetScanType(0);
        t.brisko.SetResolution(75);
        smallArea(t.brisko);
        c.colour(t.brisko);
        ScanRecorder rec;
        ASSERT_EQ(t.brisko.Scan(&ScanRecorder::callback, &rec), 0);
        QLR_WAIT_FOR_SCAN_END(rec);
        ASSERT_EQ(rec.pagePaths().size(), 1);
        const auto f = readTiff(rec.pagePaths()[0]);
        EXPECT_TRUE(f.ok);
        EXPECT_EQ(f.width, 147);
        EXPECT_EQ(f.height, 118);
        EXPECT_EQ(f.samples, c.samples);
        EXPECT_EQ(f.bits, c.bits);
        // Qt's reader must also keep the page's kind: a 1-bit page stays 1 bit deep, and a grey
        // one comes back as Grayscale8 instead of being widened to RGB.
        QImageReader reader(rec.pagePaths()[0]);
        const QImage image = reader.read();
        EXPECT_EQ(image.size(), QSize(147, 118));
        if (c.bits == 1) {
            EXPECT_EQ(image.depth(), 1);
        } else if (c.samples == 1) {
            EXPECT_EQ(image.format(), QImage::Format_Grayscale8);
        } else {
            EXPECT_FALSE(image.isGrayscale());
            EXPECT_FALSE(image.allGray()); // the colour pattern has colour in it
        }
        t.brisko.CloseScanner();
    }
}

TEST(BriskoScan, DeviceFramesOfEveryKindAreStored) {
    // The device's own switches, set by name: 16-bit samples, three separate colour frames, a hand
    // scanner that does not know the page height in advance.
    auto scan = [](std::function<void(CBrisko&)> options) {
        // The checks in here are EXPECT and not ASSERT, because the lambda returns a value and the
        // plain return inside ASSERT would not compile.
        TestScanner t;
        EXPECT_EQ(t.brisko.OpenScanner(false), 0);
        t.brisko.SetColorMode(1);
        t.brisko.SetResolution(50);
        smallArea(t.brisko);
        // The device keeps its own switches from one opening to the next: start each scan from
        // the defaults.
        t.brisko.setDeviceOption("depth", 8);
        t.brisko.setDeviceOption("three-pass", false);
        t.brisko.setDeviceOption("hand-scanner", false);
        options(t.brisko);
        ScanRecorder rec;
        EXPECT_EQ(t.brisko.Scan(&ScanRecorder::callback, &rec), 0);
        EXPECT_TRUE(rec.waitForEnd());
        EXPECT_EQ(rec.eventCodes(), (std::vector<int>{3, 4}));
        const QString page = rec.pagePaths().value(0);
        return std::make_pair(readTiff(page), QImage(page));
    };
    const auto [plain, plainImage] = scan([](CBrisko&) {});
    ASSERT_TRUE(plain.ok);

    const auto [deep, deepImage] = scan([](CBrisko& b) { b.setDeviceOption("depth", 16); });
    EXPECT_TRUE(deep.ok);
    EXPECT_EQ(deep.bits, 16);
    EXPECT_EQ(deep.samples, 3);
    EXPECT_EQ(deepImage.size(), plainImage.size());

    const auto [threePass, threePassImage] = scan([](CBrisko& b) { b.setDeviceOption("three-pass", true); });
    EXPECT_TRUE(threePass.ok);
    EXPECT_EQ(threePass.samples, 3);
    EXPECT_EQ(threePassImage, plainImage); // the same picture, gathered from three frames

    const auto [hand, handImage] = scan([](CBrisko& b) { b.setDeviceOption("hand-scanner", true); });
    EXPECT_TRUE(hand.ok);
    // The height is not known beforehand for this source, so the test asks just for a positive
    // value. The width is 110 / 25.4 × 50 = 216.5, cut to 216; the 50 mm area does not narrow it.
    EXPECT_GT(hand.height, 0);
    EXPECT_EQ(hand.width, 216); // the test device's hand scanner is 11 cm wide
    EXPECT_FALSE(handImage.isNull());
}

TEST(BriskoScan, QuarterTurnsTurnEveryPage) {
    auto scan = [](int orientation) {
        TestScanner t;
        EXPECT_EQ(t.brisko.OpenScanner(false), 0);
        t.brisko.SetScanType(0);
        t.brisko.SetColorMode(1);
        t.brisko.SetResolution(75);
        smallArea(t.brisko);
        t.brisko.SetOrientation(orientation);
        ScanRecorder rec;
        EXPECT_EQ(t.brisko.Scan(&ScanRecorder::callback, &rec), 0);
        EXPECT_TRUE(rec.waitForEnd());
        QImage image(rec.pagePaths().value(0));
        // QImage's comparison includes the pixel format, so the images are brought to one format
        // first.
        return image.convertToFormat(QImage::Format_RGB888);
    };
    const QImage upright = scan(0);
    ASSERT_FALSE(upright.isNull());
    for (int turns : {1, 2, 3}) {
        SCOPED_TRACE(turns);
        const QImage turned = scan(turns);
        // One quarter turn swaps the sides, so the 147 × 118 page becomes 118 × 147. Comparing
        // pixels also tells a turn of 90 degrees from one of 270, which have the same size.
        EXPECT_EQ(turned, upright.transformed(QTransform().rotate(90 * turns)));
    }
}

TEST(BriskoScan, CancelDuringAFeederRunReportsCancelledAndKeepsThePages) {
    TestScanner t;
    ASSERT_EQ(t.brisko.OpenScanner(false), 0);
    t.brisko.SetScanType(1);
    t.brisko.SetResolution(75);
    smallArea(t.brisko);
    ScanRecorder rec;
    // Image id 1 is the second page. Cancelling inside its callback takes effect before a third
    // page is reported, so the events are 3, 3, 5 and two files stay.
    rec.onEvent = [&](const ScanRecorder::Event& e) {
        if (e.event == 3 && e.imageID == 1)
            t.brisko.CancelScan();
    };
    ASSERT_EQ(t.brisko.Scan(&ScanRecorder::callback, &rec), 0);
    QLR_WAIT_FOR_SCAN_END(rec);
    EXPECT_EQ(rec.eventCodes(), (std::vector<int>{3, 3, 5}));
    for (const QString& p : rec.pagePaths())
        EXPECT_TRUE(readTiff(p).ok);
    EXPECT_EQ(qlr::test::filesIn(t.folder()).size(), 2);
    t.brisko.CloseScanner();
}

TEST(BriskoScan, CancelFromTheMainThreadEndsASlowRun) {
    TestScanner t;
    ASSERT_EQ(t.brisko.OpenScanner(false), 0);
    t.brisko.SetScanType(1);
    t.brisko.SetResolution(75);
    smallArea(t.brisko);
    // The delay draws the run out, so that the cancel from this thread arrives before the tenth
    // page.
    t.brisko.setDeviceOption("read-delay", true);
    t.brisko.setDeviceOption("read-delay-duration", 200000);
    // A promise can be set only once, so the callback sets it for image id 0 alone; a second call
    // would throw.
    std::promise<void> firstPage;
    ScanRecorder rec;
    rec.onEvent = [&](const ScanRecorder::Event& e) {
        if (e.event == 3 && e.imageID == 0)
            firstPage.set_value();
    };
    ASSERT_EQ(t.brisko.Scan(&ScanRecorder::callback, &rec), 0);
    firstPage.get_future().wait();
    t.brisko.CancelScan();
    QLR_WAIT_FOR_SCAN_END(rec);
    // How many pages get through depends on timing, so the test fixes just the limits: fewer than
    // ten pages, one end event, and 5 as the last code.
    const auto codes = rec.eventCodes();
    ASSERT_FALSE(codes.empty());
    EXPECT_EQ(codes.back(), 5);
    EXPECT_LT(rec.pagePaths().size(), 10);
    EXPECT_EQ(rec.endCount(), 1);
    t.brisko.CloseScanner();
    // Files and reported pages must match in number, so a page broken off by the cancel may leave
    // no file behind.
    EXPECT_EQ(qlr::test::filesIn(t.folder()).size(), rec.pagePaths().size());
}

TEST(BriskoScan, BusyDeviceAnswers516) {
    TestScanner first;
    ASSERT_EQ(first.brisko.OpenScanner(false), 0);
    TestScanner second;
    EXPECT_EQ(second.brisko.OpenScanner(false), 516);

    // While a run is going, another start or open answers 516 as well.
    first.brisko.SetScanType(1);
    first.brisko.SetResolution(75);
    smallArea(first.brisko);
    // Two promises work in opposite directions: busyInside tells the test that the run has reached
    // the first page, and release holds the callback there, so the run cannot end during the
    // checks below.
    std::promise<void> release;
    auto released = release.get_future().share();
    std::promise<bool> busyInside;
    ScanRecorder rec;
    rec.onEvent = [&](const ScanRecorder::Event& e) {
        if (e.event == 3 && e.imageID == 0) {
            busyInside.set_value(first.brisko.IsScannerBusy());
            released.wait();
        }
    };
    ASSERT_EQ(first.brisko.Scan(&ScanRecorder::callback, &rec), 0);
    EXPECT_TRUE(busyInside.get_future().get());
    EXPECT_TRUE(first.brisko.IsScannerBusy());
    EXPECT_EQ(first.brisko.Scan(&ScanRecorder::callback, &rec), 516);
    EXPECT_EQ(first.brisko.OpenScanner(false), 516);
    // Must come before the wait for the end, since the run stands still in its callback until
    // then.
    release.set_value();
    QLR_WAIT_FOR_SCAN_END(rec);
    EXPECT_EQ(rec.eventCodes().back(), 4);
    first.brisko.CloseScanner();
    EXPECT_EQ(second.brisko.OpenScanner(false), 0);
    second.brisko.CloseScanner();
}

TEST(BriskoScan, OpenScannerResults) {
    struct Case {
        const char* device;
        int result;
    };
    // A backend that does not exist and a device number the test backend lacks give the same
    // result, 3.
    const Case cases[] = {{"", 2}, {"nosuchbackend:0", 3}, {"test:7", 3}, {"test:0", 0}, {"test:1", 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.device);
        TestScanner t(c.device);
        EXPECT_EQ(t.brisko.OpenScanner(false), c.result);
        t.brisko.CloseScanner();
    }
}

TEST(BriskoScan, ScanNeedsAnOpenScannerAndAFolder) {
    TestScanner t;
    ScanRecorder rec;
    // Each step removes one obstacle, so that the next one shows: first no open scanner, then no
    // folder, then no usable source.
    EXPECT_EQ(t.brisko.Scan(&ScanRecorder::callback, &rec), brisko::kResultNotOpen);
    ASSERT_EQ(t.brisko.OpenScanner(false), 0);
    t.brisko.SetSavedFileInfo(Str255::fromQString("IMG"), QString());
    EXPECT_EQ(t.brisko.Scan(&ScanRecorder::callback, &rec), brisko::kResultNoFolder);
    EXPECT_TRUE(rec.events().empty());
    // A film scan on a device without film source cannot start.
    t.brisko.SetSavedFileInfo(Str255::fromQString("IMG"), t.folder());
    t.brisko.SetScanType(2);
    EXPECT_EQ(t.brisko.Scan(&ScanRecorder::callback, &rec), brisko::kResultNotSupported);
    t.brisko.CloseScanner();
}

TEST(BriskoScan, ClosingFromInsideTheCallbackStopsTheRunWithoutFurtherEvents) {
    TestScanner t;
    ASSERT_EQ(t.brisko.OpenScanner(false), 0);
    t.brisko.SetScanType(1);
    t.brisko.SetResolution(75);
    smallArea(t.brisko);
    ScanRecorder rec;
    std::promise<void> closed;
    rec.onEvent = [&](const ScanRecorder::Event& e) {
        // The third page's callback closes the scanner on the run's own thread, so the close
        // cannot wait for that thread to finish.
        if (e.event == 3 && e.imageID == 2) {
            t.brisko.CloseScanner();
            closed.set_value();
        }
    };
    ASSERT_EQ(t.brisko.Scan(&ScanRecorder::callback, &rec), 0);
    // The usual wait for the end event would not do here, as the run ends without a 4 or 5.
    closed.get_future().wait();
    // The device is free again as soon as the thread has gone: a new open waits for nothing else.
    for (int attempt = 0; attempt < 200 && t.brisko.IsScannerBusy(); ++attempt)
        QThread::msleep(10);
    EXPECT_FALSE(t.brisko.IsScannerBusy());
    EXPECT_EQ(rec.eventCodes(), (std::vector<int>{3, 3, 3}));
    EXPECT_EQ(t.brisko.OpenScanner(false), 0);
    t.brisko.CloseScanner();
}

TEST(BriskoScan, CloseWhileTheCallbackWaitsForTheCallerDoesNotDeadlock) {
    TestScanner t;
    ASSERT_EQ(t.brisko.OpenScanner(false), 0);
    t.brisko.SetScanType(1);
    t.brisko.SetResolution(75);
    smallArea(t.brisko);
    // closed is set only after CloseScanner has returned, while the callback waits for closed. If
    // the close waited for the run's thread, each would wait for the other for ever.
    std::promise<void> inside, closed;
    auto closedFuture = closed.get_future().share();
    ScanRecorder rec;
    rec.onEvent = [&](const ScanRecorder::Event& e) {
        if (e.event == 3 && e.imageID == 0) {
            inside.set_value();
            closedFuture.wait(); // as a callback that waits for the main thread would
        }
    };
    ASSERT_EQ(t.brisko.Scan(&ScanRecorder::callback, &rec), 0);
    inside.get_future().wait();
    EXPECT_EQ(t.brisko.CloseScanner(), 0);
    closed.set_value();
    // Reopening joins the finished thread; no event came after the close.
    for (int attempt = 0; attempt < 200 && t.brisko.OpenScanner(false) == 516; ++attempt)
        QThread::msleep(10);
    EXPECT_EQ(rec.eventCodes(), (std::vector<int>{3}));
    t.brisko.CloseScanner();
}

TEST(BriskoScan, ClearRemovesOnlyTheLayersOwnFiles) {
    TestScanner t;
    ASSERT_EQ(t.brisko.OpenScanner(false), 0);
    t.brisko.SetScanType(1);
    t.brisko.SetResolution(50);
    smallArea(t.brisko);
    ScanRecorder rec;
    ASSERT_EQ(t.brisko.Scan(&ScanRecorder::callback, &rec), 0);
    QLR_WAIT_FOR_SCAN_END(rec);
    t.brisko.CloseScanner();
    const QString foreign = QDir(t.folder()).filePath("notes.txt");
    // Written after the run and not announced to the layer, so clearing must leave it.
    qlr::test::writeFile(foreign, "kept");
    const QString kept = t.dir.filePath("elsewhere.tif");
    qlr::test::writeFile(kept, "page");
    // Registering the path makes the layer treat the file as its own, so it is deleted even though
    // it lies outside the scan folder.
    t.brisko.AddPLQTemporaryFileAtPath(kept);
    EXPECT_EQ(t.brisko.ClearPLQTemproraryFolder(), 0);
    EXPECT_EQ(qlr::test::filesIn(t.folder()), QStringList{"notes.txt"});
    EXPECT_FALSE(QFileInfo::exists(kept));
}

TEST(BriskoScan, PageNamesNeverReplaceExistingFiles) {
    TestScanner t;
    // The folder has to exist before the file can be put in it, and the file must be there before
    // the run chooses its names.
    QDir().mkpath(t.folder());
    qlr::test::writeFile(QDir(t.folder()).filePath("IMG_0001.tif"), "someone else's");
    ASSERT_EQ(t.brisko.OpenScanner(false), 0);
    t.brisko.SetResolution(50);
    smallArea(t.brisko);
    ScanRecorder rec;
    ASSERT_EQ(t.brisko.Scan(&ScanRecorder::callback, &rec), 0);
    QLR_WAIT_FOR_SCAN_END(rec);
    EXPECT_EQ(QFileInfo(rec.pagePaths().value(0)).fileName(), "IMG_0002.tif");
    EXPECT_EQ(qlr::test::readFile(QDir(t.folder()).filePath("IMG_0001.tif")), "someone else's");
    t.brisko.CloseScanner();
}

TEST(BriskoScan, ScanWithUIShowsTheDeviceOptionsThenScans) {
    struct Case {
        const char* name;
        bool accept;
        int result;
        std::vector<int> events;
    };
    // Cancelling the dialog answers 5 from ScanWithUI itself and sends no events, so only the
    // accepted case waits for an end.
    const Case cases[] = {{"scan", true, 0, {3, 4}}, {"cancel", false, 5, {}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TestScanner t;
        ASSERT_EQ(t.brisko.OpenScanner(false), 0);
        t.brisko.SetColorMode(0);
        t.brisko.SetResolution(50);
        smallArea(t.brisko);
        bool sawDialog = false;
        // Queued before ScanWithUI is called; it runs once the dialog's own event loop is turning,
        // while the call below is still blocked.
        QTimer::singleShot(0, [&] {
            auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            ASSERT_NE(dialog, nullptr);
            sawDialog = true;
            auto* model = dialog->findChild<QAbstractItemModel*>();
            ASSERT_NE(model, nullptr);
            // The user switches to colour in the dialog.
            for (int row = 0; row < model->rowCount(); ++row) {
                // The model is reached through Qt's general interface: role UserRole + 1 gives the
                // option name, and column 1 holds the value.
                if (model->index(row, 0).data(Qt::UserRole + 1).toString() == "mode") {
                    EXPECT_TRUE(model->setData(model->index(row, 1), "Color"));
                }
            }
            c.accept ? dialog->accept() : dialog->reject();
        });
        ScanRecorder rec;
        EXPECT_EQ(t.brisko.ScanWithUI(&ScanRecorder::callback, &rec), c.result);
        EXPECT_TRUE(sawDialog);
        if (c.accept) {
            QLR_WAIT_FOR_SCAN_END(rec);
            // Three samples show that the choice made in the dialog beats the grey set with
            // SetColorMode(0).
            EXPECT_EQ(readTiff(rec.pagePaths().value(0)).samples, 3);
        }
        EXPECT_EQ(rec.eventCodes(), c.events);
        t.brisko.CloseScanner();
    }
}
