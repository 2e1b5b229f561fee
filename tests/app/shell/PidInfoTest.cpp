/*
 * Checks the small file in which two running instances record their process ids, one slot for a
 * normal or open-folder start and one for a device-button start. gMFPGlobal.LaunchMode selects the
 * slot that an overwrite changes, so each test sets it first. The last test starts this same
 * binary twice as a worker, to show that concurrent overwrites do not undo each other.
 */
#include "mfpUtilPID.h"

#include "MFPGlobal.h"
#include "ShellTestSupport.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>

#include <gtest/gtest.h>

#include <cstring>

namespace {

// The expected file content: two 32-bit ids in the machine's own byte order, normal slot first,
// device-button slot second.
QByteArray idsBytes(int32_t a, int32_t b) {
    const int32_t ids[2] = {a, b};
    return QByteArray(reinterpret_cast<const char*>(ids), 8);
}

TEST(PidInfo, ReadWriteAndOverwrite) {
    qlr::test::ShellState state;
    const QString path = qlr::pidInfoPath();
    ASSERT_FALSE(path.isEmpty());
    EXPECT_TRUE(path.endsWith("/Quillora/process info"));

    // Nonzero start values show that a failed read still sets both outputs to zero.
    int32_t a = 7, b = 7;
    EXPECT_EQ(mfp_Util_ReadPID_INFO(&a, &b), -43);
    EXPECT_EQ(a, 0);
    EXPECT_EQ(b, 0);

    // A device-button instance with no file yet writes zero, then its id.
    gMFPGlobal.LaunchMode = 1;
    // The results here match the number of nonzero ids left in the file: 1 for (0, 4321), 2 for
    // (1234, 4321), 0 for (0, 0).
    EXPECT_EQ(mfp_Util_OverwritePID_INFO(4321), 1);
    EXPECT_EQ(qlr::test::readFile(path), idsBytes(0, 4321));
    EXPECT_EQ(QFileInfo(path).permissions() &
                  (QFile::ReadGroup | QFile::ReadOther | QFile::WriteGroup | QFile::WriteOther),
              QFileDevice::Permissions());

    gMFPGlobal.LaunchMode = 2; // an open-folder start uses the normal slot
    EXPECT_EQ(mfp_Util_OverwritePID_INFO(1234), 2);
    EXPECT_EQ(mfp_Util_ReadPID_INFO(&a, &b), 0);
    EXPECT_EQ(a, 1234);
    EXPECT_EQ(b, 4321);

    EXPECT_EQ(mfp_Util_WritePID_INFO(0, 0), 0);
    gMFPGlobal.LaunchMode = 0;
    EXPECT_EQ(mfp_Util_OverwritePID_INFO(0), 0);
    EXPECT_EQ(qlr::test::readFile(path), idsBytes(0, 0));
}

TEST(PidInfo, ShortFileReadsAsZeros) {
    qlr::test::ShellState state;
    const QString path = qlr::pidInfoPath();
    // Five bytes would fill the first id but not both, and the whole file is then treated like a
    // missing one.
    qlr::test::writeFile(path, QByteArray("\x01\x02\x03\x04\x05", 5));
    int32_t a = 9, b = 9;
    EXPECT_EQ(mfp_Util_ReadPID_INFO(&a, &b), -43);
    EXPECT_EQ(a, 0);
    EXPECT_EQ(b, 0);
    gMFPGlobal.LaunchMode = 1;
    EXPECT_EQ(mfp_Util_OverwritePID_INFO(55), 1);
    EXPECT_EQ(qlr::test::readFile(path), idsBytes(0, 55));
}

// One side of the two-process test: runs only when started by it.
TEST(PidInfoWorker, UpdatesItsSlot) {
    // The job reads "mode:base:rounds", for example "1:500000:400".
    const QByteArray job = qgetenv("QUILLORA_PIDINFO_WORKER");
    if (job.isEmpty())
        GTEST_SKIP() << "started by PidInfo.TwoProcessesKeepTheirSlots";
    const QList<QByteArray> parts = job.split(':');
    ASSERT_EQ(parts.size(), 3);
    gMFPGlobal.LaunchMode = parts[0].toInt();
    const int slot = gMFPGlobal.LaunchMode == 1 ? 1 : 0;
    const int32_t base = parts[1].toInt();
    const int rounds = parts[2].toInt();
    int lost = 0;
    for (int i = 0; i < rounds; ++i) {
        // At least 1, not 2: the other process may not have written its id yet.
        ASSERT_GE(mfp_Util_OverwritePID_INFO(base + i), 1);
        int32_t ids[2];
        ASSERT_EQ(mfp_Util_ReadPID_INFO(&ids[0], &ids[1]), 0);
        // Only this process writes this slot, so it must still hold our last value.
        if (ids[slot] != base + i)
            ++lost;
    }
    EXPECT_EQ(lost, 0);
}

TEST(PidInfo, TwoProcessesKeepTheirSlots) {
    qlr::test::ShellState state;
    const int rounds = 400;
    QProcess normal, pushScan;
    const auto start = [&](QProcess& p, const QString& job) {
        // The worker gets a copy of the current environment plus its job, which is what keeps it
        // from being skipped.
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("QUILLORA_PIDINFO_WORKER", job);
        p.setProcessEnvironment(env);
        p.setProcessChannelMode(QProcess::MergedChannels);
        p.start(QCoreApplication::applicationFilePath(), {"--gtest_filter=PidInfoWorker.UpdatesItsSlot"});
    };
    // The bases lie further apart than the number of rounds, so an id that lands in the wrong slot
    // cannot pass for a right one.
    start(normal, QStringLiteral("0:100000:%1").arg(rounds));
    start(pushScan, QStringLiteral("1:500000:%1").arg(rounds));
    ASSERT_TRUE(normal.waitForFinished(120000));
    ASSERT_TRUE(pushScan.waitForFinished(120000));
    EXPECT_EQ(normal.exitCode(), 0) << normal.readAll().toStdString();
    EXPECT_EQ(pushScan.exitCode(), 0) << pushScan.readAll().toStdString();
    int32_t a = 0, b = 0;
    ASSERT_EQ(mfp_Util_ReadPID_INFO(&a, &b), 0);
    // With 400 rounds the last ids are 100399 and 500399.
    EXPECT_EQ(a, 100000 + rounds - 1);
    EXPECT_EQ(b, 500000 + rounds - 1);
}

} // namespace
