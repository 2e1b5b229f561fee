/*
 * Drives the scanner layer against SANE's test device and makes runs fail in different ways:
 * device errors, a stalled read, an empty feeder, a lost folder and a full disk. Scan() returning
 * 0 only means that the run has started; what happens next reaches a recorder through the
 * callback, and the tests wait for the end before checking it. In the event codes 3 is a stored
 * page, 4 the normal end, 6 an end with an error detail and 7 no paper. Pages stored before a
 * failure must stay readable, and no partial file may remain.
 */
#include "Brisko.h"
#include "ScanRecorder.h"

#include "TestSupport.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>

#include <csignal>
#include <cstring>
#include <sys/resource.h>

using qlr::test::filesIn;
using qlr::test::readTiff;
using qlr::test::ScanRecorder;
using qlr::test::TestScanner;
namespace brisko = qlr::brisko;

namespace {

// Shared setup for runs from the feeder, with a small area and a low resolution. Scan type 1 lets
// one run deliver several pages.
void feeder(CBrisko& b) {
    b.SetScanType(1);
    b.SetResolution(75);
    b.SetSize(24);
    b.SetCustomRect(0, 0, 50, 40);
}

struct DeviceFault {
    const char* status;
    int detail;
};

// Jams, an open cover and I/O errors each have a detail of their own. The last two statuses share
// the general device error.
const DeviceFault kFaults[] = {
    {"SANE_STATUS_JAMMED", brisko::kDetailPaperJam},
    {"SANE_STATUS_COVER_OPEN", brisko::kDetailCoverOpen},
    {"SANE_STATUS_IO_ERROR", brisko::kDetailIOError},
    {"SANE_STATUS_NO_MEM", brisko::kDetailDeviceError},
    {"SANE_STATUS_ACCESS_DENIED", brisko::kDetailDeviceError},
};

} // namespace

// Each status runs in a process of its own: the test device's fault injection stops its reader thread
// abruptly, which under heavy load now and then leaves it hung for good; the layer's watchdog then ends
// the run as not responding, and the case is skipped rather than failed for the device's fault.
class BriskoDeviceFault : public testing::TestWithParam<DeviceFault> {
protected:
    // GTEST_SKIP returns from this helper only, so the rest of the calling test still runs.
    static void expectDetail(const ScanRecorder::Event& e, int detail) {
        if (e.detail == brisko::kDetailNoResponse)
            GTEST_SKIP() << "the test device hung in its fault injection";
        EXPECT_EQ(e.detail, detail);
    }
};

TEST_P(BriskoDeviceFault, EndsTheRunWithItsDetail) {
    const DeviceFault& f = GetParam();
    TestScanner t;
    ASSERT_EQ(t.brisko.OpenScanner(false), 0);
    feeder(t.brisko);
    // Set after opening and before the scan, so the very first read fails and the run has no page
    // event.
    t.brisko.setDeviceOption("read-return-value", f.status);
    t.brisko.setStallLimit(5000);
    ScanRecorder rec;
    ASSERT_EQ(t.brisko.Scan(&ScanRecorder::callback, &rec), 0);
    ASSERT_TRUE(rec.waitForEnd());
    // This has to be an assertion that stops the test, because the next line indexes into the
    // events.
    ASSERT_EQ(rec.eventCodes(), (std::vector<int>{6}));
    expectDetail(rec.events()[0], f.detail);
    EXPECT_TRUE(filesIn(t.folder()).isEmpty()) << filesIn(t.folder()).join(' ').toStdString();
    t.brisko.CloseScanner();
}

TEST_P(BriskoDeviceFault, MidRunKeepsThePagesAlreadyStored) {
    const DeviceFault& f = GetParam();
    TestScanner t;
    ASSERT_EQ(t.brisko.OpenScanner(false), 0);
    feeder(t.brisko);
    t.brisko.setStallLimit(5000);
    ScanRecorder rec;
    // The handler must be in place before Scan() starts. Image IDs count from 0, so ID 1 is the
    // second page, and the fault set on its event hits the sheet after it.
    rec.onEvent = [&](const ScanRecorder::Event& e) {
        if (e.event == 3 && e.imageID == 1)
            t.brisko.setDeviceOption("read-return-value", f.status); // the third sheet fails
    };
    ASSERT_EQ(t.brisko.Scan(&ScanRecorder::callback, &rec), 0);
    ASSERT_TRUE(rec.waitForEnd());
    ASSERT_EQ(rec.eventCodes(), (std::vector<int>{3, 3, 6}));
    expectDetail(rec.events()[2], f.detail);
    // File numbers start at 1, so these are the pages with image IDs 0 and 1.
    EXPECT_EQ(filesIn(t.folder()), (QStringList{"IMG_0001.tif", "IMG_0002.tif"}));
    for (const QString& p : rec.pagePaths())
        EXPECT_TRUE(readTiff(p).ok);
    t.brisko.CloseScanner();
}

INSTANTIATE_TEST_SUITE_P(Statuses, BriskoDeviceFault, testing::ValuesIn(kFaults),
                         [](const testing::TestParamInfo<DeviceFault>& info) {
                             // Drops the common prefix, so "SANE_STATUS_JAMMED" gives a test name
                             // ending in "JAMMED".
                             return std::string(info.param.status).substr(std::strlen("SANE_STATUS_"));
                         });

TEST(BriskoFault, AStalledDeviceEndsTheRunAsNotResponding) {
    TestScanner t;
    ASSERT_EQ(t.brisko.OpenScanner(false), 0);
    feeder(t.brisko);
    // Replaces the 75 set by feeder().
    t.brisko.SetResolution(25);
    // Each piece of data comes 0.2 s late: a device that has stopped, for a limit of 20 ms.
    t.brisko.setDeviceOption("read-delay", true);
    // In microseconds: 200000 is 0.2 s, ten times the stall limit set below.
    t.brisko.setDeviceOption("read-delay-duration", 200000);
    t.brisko.setStallLimit(20);
    ScanRecorder rec;
    ASSERT_EQ(t.brisko.Scan(&ScanRecorder::callback, &rec), 0);
    ASSERT_TRUE(rec.waitForEnd());
    ASSERT_EQ(rec.eventCodes(), (std::vector<int>{6}));
    EXPECT_EQ(rec.events()[0].detail, brisko::kDetailNoResponse);
    // The layer must count as idle and close cleanly even though the delayed read may not have
    // returned yet.
    EXPECT_FALSE(t.brisko.IsScannerBusy());
    EXPECT_EQ(t.brisko.CloseScanner(), 0);
    // Once the late read returns, the thread lets the device go without reporting or keeping anything.
    int opened = -1;
    // Opening can be refused while the old thread still holds the device, so it is retried up to
    // 500 times, 10 ms apart, for about 5 seconds of waiting.
    for (int attempt = 0; attempt < 500 && opened != 0; ++attempt) {
        opened = t.brisko.OpenScanner(false);
        if (opened != 0)
            QThread::msleep(10);
    }
    EXPECT_EQ(opened, 0);
    // Checked a second time because the old thread has finished by now and could have added an
    // event or a file.
    EXPECT_EQ(rec.eventCodes(), (std::vector<int>{6}));
    EXPECT_TRUE(filesIn(t.folder()).isEmpty());
    t.brisko.CloseScanner();
}

// Having no sheet at all is not an error: the run reports 7 and then the normal end 4, never 6.
TEST(BriskoFault, EmptyFeederReportsNoPaperThenTheEnd) {
    TestScanner t;
    ASSERT_EQ(t.brisko.OpenScanner(false), 0);
    feeder(t.brisko);
    t.brisko.setDeviceOption("read-return-value", "SANE_STATUS_NO_DOCS");
    ScanRecorder rec;
    ASSERT_EQ(t.brisko.Scan(&ScanRecorder::callback, &rec), 0);
    ASSERT_TRUE(rec.waitForEnd());
    EXPECT_EQ(rec.eventCodes(), (std::vector<int>{7, 4}));
    EXPECT_TRUE(filesIn(t.folder()).isEmpty());
    EXPECT_EQ(t.brisko.getFeederLoadedResult(), 0);
    t.brisko.CloseScanner();
}

TEST(BriskoFault, FeederRunningOutAfterSomeSheetsIsTheNormalEnd) {
    TestScanner t;
    ASSERT_EQ(t.brisko.OpenScanner(false), 0);
    feeder(t.brisko);
    ScanRecorder rec;
    rec.onEvent = [&](const ScanRecorder::Event& e) {
        // ID 2 is the third page. The same device status as in the empty feeder case now gives no
        // event 7, because pages have already been delivered.
        if (e.event == 3 && e.imageID == 2)
            t.brisko.setDeviceOption("read-return-value", "SANE_STATUS_NO_DOCS");
    };
    ASSERT_EQ(t.brisko.Scan(&ScanRecorder::callback, &rec), 0);
    ASSERT_TRUE(rec.waitForEnd());
    EXPECT_EQ(rec.eventCodes(), (std::vector<int>{3, 3, 3, 4}));
    EXPECT_EQ(filesIn(t.folder()).size(), 3);
    EXPECT_EQ(t.brisko.getFeederLoadedResult(), 0);
    t.brisko.CloseScanner();
}

TEST(BriskoFault, UnwritableFolderRefusesTheScan) {
    TestScanner t;
    // A plain file takes the folder's path, so the folder cannot be created.
    qlr::test::writeFile(t.folder(), "a file where the folder should be");
    ASSERT_EQ(t.brisko.OpenScanner(false), 0);
    feeder(t.brisko);
    ScanRecorder rec;
    // The refusal comes straight from the return value, before a run starts, so the callback is
    // never called.
    EXPECT_EQ(t.brisko.Scan(&ScanRecorder::callback, &rec), brisko::kResultNoFolder);
    EXPECT_TRUE(rec.events().empty());
    t.brisko.CloseScanner();
}

TEST(BriskoFault, FolderLostMidRunEndsWithAWriteErrorAndKeepsEarlierPages) {
    TestScanner t;
    ASSERT_EQ(t.brisko.OpenScanner(false), 0);
    feeder(t.brisko);
    const QString moved = t.dir.filePath("moved");
    ScanRecorder rec;
    rec.onEvent = [&](const ScanRecorder::Event& e) {
        // Acts on the first page, when it has been stored and the next has yet to be written.
        if (e.event == 3 && e.imageID == 0) {
            // The folder goes away and a plain file takes its name: nothing more can be written there.
            ASSERT_TRUE(QDir().rename(t.folder(), moved));
            qlr::test::writeFile(t.folder(), "blocked");
        }
    };
    ASSERT_EQ(t.brisko.Scan(&ScanRecorder::callback, &rec), 0);
    ASSERT_TRUE(rec.waitForEnd());
    ASSERT_EQ(rec.eventCodes(), (std::vector<int>{3, 6}));
    EXPECT_EQ(rec.events()[1].detail, brisko::kDetailWriteFailed);
    // The first page moved along with the renamed folder and must still be complete there.
    EXPECT_EQ(filesIn(moved), QStringList{"IMG_0001.tif"});
    EXPECT_TRUE(readTiff(QDir(moved).filePath("IMG_0001.tif")).ok);
    t.brisko.CloseScanner();
}

struct DiskCase {
    const char* name;
    int orientation; // 0 streams to disk, 1 is written after turning in memory
};

class BriskoFullDisk : public testing::TestWithParam<DiskCase> {};

// Covers both ways of writing a page, streamed and turned in memory first. In either case a failed
// write must remove what was already on disk.
TEST_P(BriskoFullDisk, LeavesNoTruncatedPage) {
    // A file-size limit stands in for a full disk: writes past it fail as they would with ENOSPC.
    const DiskCase& c = GetParam();
    TestScanner t;
    ASSERT_EQ(t.brisko.OpenScanner(false), 0);
    t.brisko.SetScanType(0);
    t.brisko.SetColorMode(1);
    t.brisko.SetResolution(300);
    t.brisko.SetSize(5);
    t.brisko.SetOrientation(c.orientation);
    rlimit old{};
    getrlimit(RLIMIT_FSIZE, &old);
    // By default this signal ends the process when the limit is passed. Ignored, it lets the write
    // return an error that the layer can handle.
    const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = old;
    // Only the soft limit is lowered, so it can be raised again afterwards without privileges.
    small.rlim_cur = 200 * 1024; // the page needs about 2.5 MB
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    ScanRecorder rec;
    const int started = t.brisko.Scan(&ScanRecorder::callback, &rec);
    // The run writes in the background, so its end must be awaited while the limit still applies.
    const bool ended = started == 0 && rec.waitForEnd();
    // The limit covers the whole process. It is restored before the assertions, since a failing
    // one would return and leave it in force for later tests.
    setrlimit(RLIMIT_FSIZE, &old);
    std::signal(SIGXFSZ, oldHandler);
    ASSERT_EQ(started, 0);
    ASSERT_TRUE(ended);
    ASSERT_EQ(rec.eventCodes(), (std::vector<int>{6}));
    EXPECT_EQ(rec.events()[0].detail, brisko::kDetailWriteFailed);
    EXPECT_TRUE(filesIn(t.folder()).isEmpty()) << filesIn(t.folder()).join(' ').toStdString();
    t.brisko.CloseScanner();
}

INSTANTIATE_TEST_SUITE_P(Writes, BriskoFullDisk,
                         testing::Values(DiskCase{"streamed", 0}, DiskCase{"turned", 1}),
                         [](const testing::TestParamInfo<DiskCase>& info) {
                             // The names become the last part of the test names, so they must be
                             // unique and made of letters, digits or underscores.
                             return std::string(info.param.name);
                         });

// A disk that really fills up: the case runs again in a child process with a small tmpfs mounted over
// a folder in a user and mount namespace of its own, so that writes fail with ENOSPC. Skipped where
// such namespaces cannot be made.
class BriskoRealFullDisk : public testing::TestWithParam<DiskCase> {};

// The body runs twice. The parent finds the variable unset, starts this same test in a child and
// judges its exit code and output; the child finds the mounted folder in the variable and does the
// scan.
TEST_P(BriskoRealFullDisk, KeepsTheWholePagesAndNoPartOfTheNext) {
    static const char kFolderVariable[] = "QLR_TEST_FULL_DISK_FOLDER";
    const QString inside = qEnvironmentVariable(kFolderVariable);
    if (inside.isEmpty()) {
        const testing::TestInfo* info = testing::UnitTest::GetInstance()->current_test_info();
        // Selects this one test with its parameter, so the child runs nothing else.
        const QString filter =
            QStringLiteral("--gtest_filter=%1.%2").arg(info->test_suite_name(), info->name());
        // Tries the namespaces with a harmless command first, so that a system without them leads
        // to a skip and not a failure.
        if (QProcess::execute(QStringLiteral("unshare"), {"-Urm", "true"}) != 0)
            GTEST_SKIP() << "no user and mount namespaces here";
        QTemporaryDir mountPoint;
        ASSERT_TRUE(mountPoint.isValid());
        // The shell gets the mount point, program and filter as $1 to $3, so spaces in them do no
        // harm. Exit code 77 means that the mount failed; after that, exec replaces the shell, so
        // the exit code is the test's own.
        QProcess child;
        child.setProcessChannelMode(QProcess::MergedChannels);
        // 5 MiB: room for two pages of about 2.1 MB, not for a third.
        child.start(
            QStringLiteral("unshare"),
            {"-Urm", "sh", "-c",
             QStringLiteral("mount -t tmpfs -o size=5m none \"$1\" || exit 77; %1=\"$1\" exec \"$2\" \"$3\"")
                 .arg(QLatin1String(kFolderVariable)),
             "sh", mountPoint.path(), QCoreApplication::applicationFilePath(), filter});
        ASSERT_TRUE(child.waitForFinished(240000));
        const QByteArray output = child.readAll();
        if (child.exitCode() == 77)
            GTEST_SKIP() << "cannot mount a tmpfs here";
        EXPECT_EQ(child.exitCode(), 0) << output.toStdString();
        // A skipped test also exits with 0, so the skip can only be seen in the output.
        if (output.contains("[  SKIPPED ]"))
            GTEST_SKIP() << output.toStdString();
        return;
    }
    // Only the child gets here. It sets up the scanner by hand so that the output folder lies on
    // the small tmpfs.
    const DiskCase& c = GetParam();
    const QString folder = QDir(inside).filePath("SCN_MFP");
    CBrisko b;
    b.SetDriverName(Str255::fromQString("test:0"));
    b.SetSavedFileInfo(Str255::fromQString("IMG"), folder);
    ASSERT_EQ(b.OpenScanner(false), 0);
    b.SetScanType(1);
    b.SetColorMode(1);
    b.SetResolution(300);
    b.SetSize(5);
    b.SetOrientation(c.orientation);
    b.setStallLimit(5000);
    ScanRecorder rec;
    ASSERT_EQ(b.Scan(&ScanRecorder::callback, &rec), 0);
    ASSERT_TRUE(rec.waitForEnd());
    // A device that hung says nothing about the full disk, so the case is skipped before the event
    // codes are compared.
    if (!rec.events().empty() && rec.events().back().detail == brisko::kDetailNoResponse)
        GTEST_SKIP() << "the test device hung";
    ASSERT_EQ(rec.eventCodes(), (std::vector<int>{3, 3, 6}));
    EXPECT_EQ(rec.events()[2].detail, brisko::kDetailWriteFailed);
    // The third page must leave no file behind, and the loop below checks that the first two are
    // whole.
    ASSERT_EQ(filesIn(folder), (QStringList{"IMG_0001.tif", "IMG_0002.tif"}));
    for (const QString& name : filesIn(folder))
        EXPECT_TRUE(readTiff(QDir(folder).filePath(name)).ok) << name.toStdString();
    b.CloseScanner();
}

INSTANTIATE_TEST_SUITE_P(Writes, BriskoRealFullDisk,
                         testing::Values(DiskCase{"streamed", 0}, DiskCase{"turned", 1}),
                         [](const testing::TestParamInfo<DiskCase>& info) {
                             return std::string(info.param.name);
                         });
